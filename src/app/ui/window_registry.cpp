#include "app/ui/window_registry.h"

#include "app/ui/about_dialog.h"
#include "app/ui/new_project_dialog.h"
#include "app/ui/open_conf_dialog.h"
#include "app/ui/soft_options_dialog.h"
#include "app/workspace.h"
#include "settings/ui/pargen_window.h"
#include "tables/certificates_check.h"
#include "tables/certificates_table.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/ui/boot_dialog.h"

#include <type_traits>

WindowRegistry::WindowRegistry(Workspace &workspace, lang::TextTable &texts, Prompts &prompts, QWidget *owner)
    : m_workspace(workspace), m_texts(texts), m_prompts(prompts), m_owner(owner)
{}

template <typename Window> Window &WindowRegistry::get()
{
    auto *&window = std::get<Window *>(m_windows);
    if (!window) {
        window = create<Window>();
        window->setSaveDevice(m_saveDevice);
        window->setWindowPlaces(m_places);
        // Set_Lang is virtual: it runs here, once the window is whole, never from its constructor.
        if constexpr (std::is_base_of_v<LanguageAware, Window>)
            window->Set_Lang();
    }
    return *window;
}

template <> TFNew_Project *WindowRegistry::create()
{
    return new TFNew_Project(m_workspace, m_texts, m_prompts, m_owner);
}

template <> TFOpenConf *WindowRegistry::create()
{
    return new TFOpenConf(m_workspace, m_texts, m_prompts, m_owner);
}

template <> TFAbout *WindowRegistry::create()
{
    auto *about = new TFAbout(m_workspace, m_prompts, m_owner);
    wire(*about);
    return about;
}

template <> TFSoftOptions *WindowRegistry::create()
{
    auto *options = new TFSoftOptions(m_workspace, m_texts, m_prompts, m_owner);
    wire(*options);
    return options;
}

template <> TFParGen *WindowRegistry::create()
{
    auto *parGen = new TFParGen(m_workspace, m_texts, m_prompts, m_owner);
    // The list as the device gets it; one that cannot be read says so in its own editor and check.
    parGen->setKnownCertificatesCheck([](const QString &listFile) {
        const tables::ListReading list = tables::readListFile(listFile, tables::certificates::layout());
        return !list.load.ok || tables::certificates::anyCertificateEnabled(tables::deviceGrid(list));
    });
    return parGen;
}

template <> TFTLS_Server_Known_Cert *WindowRegistry::create()
{
    return new TFTLS_Server_Known_Cert(m_workspace, m_workspace, m_workspace.Row_Clipboard, m_texts,
                                       m_prompts, m_owner);
}

template <> TFIEC61850_Variables *WindowRegistry::create()
{
    return new TFIEC61850_Variables(m_workspace, m_workspace, m_workspace.Row_Clipboard, m_texts, m_prompts,
                                    m_owner);
}

template <> TFBoot *WindowRegistry::create()
{
    return new TFBoot(m_workspace, m_workspace, m_workspace, m_texts, m_prompts, m_owner, m_echoClients,
                      m_echoClocks);
}

TFNew_Project &WindowRegistry::newProject()
{
    return get<TFNew_Project>();
}

TFOpenConf &WindowRegistry::openConf()
{
    return get<TFOpenConf>();
}

TFAbout &WindowRegistry::about()
{
    return get<TFAbout>();
}

TFSoftOptions &WindowRegistry::softOptions()
{
    return get<TFSoftOptions>();
}

TFParGen &WindowRegistry::parGen()
{
    return get<TFParGen>();
}

TFTLS_Server_Known_Cert &WindowRegistry::tlsKnownCert()
{
    return get<TFTLS_Server_Known_Cert>();
}

TFIEC61850_Variables &WindowRegistry::iecVariables()
{
    return get<TFIEC61850_Variables>();
}

TFBoot &WindowRegistry::boot()
{
    return get<TFBoot>();
}

void WindowRegistry::Change_Language()
{
    std::apply(
        [](auto *...windows) {
            auto apply = [](auto *window) {
                if constexpr (std::is_base_of_v<LanguageAware, std::remove_pointer_t<decltype(window)>>) {
                    if (window)
                        window->Set_Lang();
                }
            };
            (apply(windows), ...);
        },
        m_windows);
}

void WindowRegistry::setVersionCheck(version_check::Check check)
{
    m_versionCheck = std::move(check);
    if (TFSoftOptions *options = std::get<TFSoftOptions *>(m_windows))
        options->setVersionCheck(m_versionCheck);
}

void WindowRegistry::setChangeLanguage(std::function<void()> changeLanguage)
{
    m_changeLanguage = std::move(changeLanguage);
    if (TFSoftOptions *options = std::get<TFSoftOptions *>(m_windows))
        options->setChangeLanguage(m_changeLanguage);
}

void WindowRegistry::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
    if (TFAbout *about = std::get<TFAbout *>(m_windows))
        about->setUrlOpener(m_openUrl);
    if (TFSoftOptions *options = std::get<TFSoftOptions *>(m_windows))
        options->setUrlOpener(m_openUrl);
}

void WindowRegistry::setSaveDevice(const common::SaveDevice &device)
{
    m_saveDevice = device;
    std::apply([&device](auto *...windows) { ((windows ? windows->setSaveDevice(device) : void()), ...); },
               m_windows);
}

void WindowRegistry::setEchoFactories(update::EchoClientFactory clients, update::EchoClockFactory clocks)
{
    m_echoClients = std::move(clients);
    m_echoClocks = std::move(clocks);
}

void WindowRegistry::wire(TFAbout &about) const
{
    if (m_openUrl)
        about.setUrlOpener(m_openUrl);
}

void WindowRegistry::wire(TFSoftOptions &options) const
{
    if (m_versionCheck)
        options.setVersionCheck(m_versionCheck);
    if (m_changeLanguage)
        options.setChangeLanguage(m_changeLanguage);
    if (m_openUrl)
        options.setUrlOpener(m_openUrl);
}
