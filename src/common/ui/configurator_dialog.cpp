#include "common/ui/configurator_dialog.h"

#include "common/ui/button_panel.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/window_places.h"
#include "common/window_placing.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <utility>

ConfiguratorDialog::ConfiguratorDialog(const QString &objectName, Prompts &prompts, QWidget *parent,
                                       Qt::WindowFlags flags)
    : QDialog(parent, flags), m_prompts(prompts)
{
    setObjectName(objectName);
    look::applyWindowLook(this);
}

QWidget *ConfiguratorDialog::addTitlePanel(const QString &swCode)
{
    const look::TitlePanel title = look::makeTitlePanel(this, swCode);
    title.panel->setGeometry(0, 0, width(), look::kTitlePanelHeight);
    m_description = title.L_SW_Desc;
    return title.panel;
}

QWidget *ConfiguratorDialog::addButtonPanel()
{
    m_buttonPanel = new ButtonPanel(this);
    m_buttonPanel->setGeometry(0, height() - look::kButtonPanelHeight, width(), look::kButtonPanelHeight);
    return m_buttonPanel;
}

ImageButton *ConfiguratorDialog::addPanelButton(const QString &name, const QString &picture, int left,
                                                int width)
{
    auto *button = new ImageButton(name, picture, m_buttonPanel);
    button->setFixedSize(width, look::kDialogButtonHeight);
    m_buttonPanel->place(button, left);
    return button;
}

void ConfiguratorDialog::setDefaultButton(ImageButton *button)
{
    button->setDefault(true);
}

void ConfiguratorDialog::setTitleTexts(const QString &caption, const QString &description)
{
    setWindowTitle(caption);
    m_description->setText(description);
    m_description->adjustSize();
}

bool ConfiguratorDialog::loadForShowing()
{
    m_loadedForShowing = FormShow();
    return m_loadedForShowing;
}

int ConfiguratorDialog::showModal()
{
    if (!loadForShowing())
        return QDialog::Rejected;
    const int result = m_prompts.exec(this);
    // A showing that never happened (a test's runner may skip it) leaves no load behind for the next one.
    m_loadedForShowing = false;
    return result;
}

void ConfiguratorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The system shows a dialog again when its owner comes back from the task bar: that is no new
    // opening, and the dialog must not reload or clear over what the user typed.
    if (event->spontaneous())
        return;
    // Shown without loadForShowing: a dialog that cannot show its content closes again before the user
    // can act on it.
    if (!std::exchange(m_loadedForShowing, false) && !FormShow())
        QMetaObject::invokeMethod(
            this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
    placeOnScreen();
}

void ConfiguratorDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimised by the system is no closing.
    if (event->spontaneous() || !m_resizable.value_or(false))
        return;
    if (common::WindowPlaces *places = windowPlaces())
        places->remember(objectName(), isMaximized() || isFullScreen() ? normalGeometry() : geometry());
}

common::WindowPlaces *ConfiguratorDialog::windowPlaces() const
{
    if (m_places)
        return m_places;
    const auto *owner = qobject_cast<const ConfiguratorDialog *>(parentWidget());
    return owner ? owner->windowPlaces() : nullptr;
}

void ConfiguratorDialog::placeOnScreen()
{
    if (!m_resizable)
        m_resizable = minimumSize() != maximumSize();
    look::fitToScreen(this);
    const common::WindowPlaces *places = *m_resizable ? windowPlaces() : nullptr;
    const std::optional<QRect> remembered = places ? places->place(objectName()) : std::nullopt;
    if (!remembered) {
        look::centreOnScreen(this);
        return;
    }
    QList<QRect> screens;
    int fallback = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen == this->screen())
            fallback = int(screens.size());
        screens.append(screen->availableGeometry());
    }
    const QRect place = common::placeOnScreens(*remembered, look::frameMargins(this), screens, fallback);
    setMinimumSize(minimumSize().boundedTo(place.size()));
    setGeometry(place);
}
