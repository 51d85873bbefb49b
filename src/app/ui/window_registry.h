#pragma once

#include "app/version_check.h"
#include "common/safe_save.h"
#include "common/ui/url_opener.h"
#include "update/echo_check.h"

#include <functional>
#include <tuple>

class Prompts;
class QWidget;
class TFAbout;
class TFBoot;
class TFIEC61850_Variables;
class TFNew_Project;
class TFOpenConf;
class TFParGen;
class TFSoftOptions;
class TFTLS_Server_Known_Cert;
struct Workspace;

namespace common {
class WindowPlaces;
}

namespace lang {
class TextTable;
}

// The program's dialogs. Each is created the first time it is asked for, reading the Workspace and the
// texts of that moment, and is then kept until the program ends (its owner deletes it), so that it keeps
// its state from one showing to the next. Nothing is created at start-up.
class WindowRegistry
{
public:
    // Every dialog asks the user through prompts.
    WindowRegistry(Workspace &workspace, lang::TextTable &texts, Prompts &prompts, QWidget *owner);

    TFNew_Project &newProject();
    TFOpenConf &openConf();
    TFAbout &about();
    TFSoftOptions &softOptions();
    TFParGen &parGen();
    TFTLS_Server_Known_Cert &tlsKnownCert();
    TFIEC61850_Variables &iecVariables();
    TFBoot &boot();

    template <typename Window> bool isCreated() const { return std::get<Window *>(m_windows) != nullptr; }

    // Runs Set_Lang of every dialog created so far; the others read the texts when they are created.
    void Change_Language();

    // What the options dialog is wired to: the update check and the language change of every window.
    void setVersionCheck(version_check::Check check);
    void setChangeLanguage(std::function<void()> changeLanguage);
    // How About and the options dialog open web addresses.
    void setUrlOpener(UrlOpener opener);
    // What the saves of every dialog write through: the disk unless a test passes a failing device.
    void setSaveDevice(const common::SaveDevice &device);
    // Where the resizable dialogs open: at the places the user last left them. It outlives the dialogs.
    void setWindowPlaces(common::WindowPlaces *places) { m_places = places; }
    // The echo clients and clocks of the update dialog created from now on: the system's unless a test
    // passes its own device and time.
    void setEchoFactories(update::EchoClientFactory clients, update::EchoClockFactory clocks);

    // For tests: a dialog made and owned by the caller serves in place of the registry's own; null
    // returns to creating one on first use.
    template <typename Window> void use(Window *window) { std::get<Window *>(m_windows) = window; }

private:
    template <typename Window> Window &get();
    template <typename Window> Window *create();
    void wire(TFAbout &about) const;
    void wire(TFSoftOptions &options) const;

    Workspace &m_workspace;
    lang::TextTable &m_texts;
    Prompts &m_prompts;
    QWidget *m_owner;
    version_check::Check m_versionCheck;
    std::function<void()> m_changeLanguage;
    UrlOpener m_openUrl;
    common::SaveDevice m_saveDevice;
    common::WindowPlaces *m_places = nullptr;
    update::EchoClientFactory m_echoClients = update::systemEchoClients();
    update::EchoClockFactory m_echoClocks = update::eventProcessingClocks();
    std::tuple<TFNew_Project *, TFOpenConf *, TFAbout *, TFSoftOptions *, TFParGen *,
               TFTLS_Server_Known_Cert *, TFIEC61850_Variables *, TFBoot *>
        m_windows{};
};
