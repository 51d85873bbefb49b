#include "settings/ui/pargen_window.h"

#include "common/project_paths.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/certificate_keys.h"
#include "settings/device_reading.h"
#include "settings/pargen_file.h"
#include "settings/pargen_validation.h"
#include "settings/server_set_texts.h"
#include "settings/setting_names.h"
#include "settings/ui/category_panel.h"
#include "settings/ui/device_text_limit.h"
#include "settings/ui/one_line_text_edit.h"
#include "settings/ui/pargen_layout.h"
#include "settings/ui/password_reveal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

// The window's life: its showing, its values, OK and Cancel, and the keys and the wheel that move
// through it. How it is laid out, its TLS fields and its undo steps have files of their own
// (pargen_window_layout.cpp, pargen_window_tls.cpp, pargen_window_undo.cpp).

using lang::TextId;
using namespace pargen_layout;
using namespace settings;

namespace {

// A pause in typing this long, in milliseconds, counts as the TLS text settled.
constexpr int kTlsSettleMs = 300;

} // namespace

TFParGen::TFParGen(const ProjectPaths &project, const lang::TextTable &texts, Prompts &prompts,
                   QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FParGen"), prompts, parent), m_project(project), m_texts(texts),
      m_tlsMarks(texts)
{
    m_tlsSettle.setSingleShot(true);
    m_tlsSettle.setInterval(kTlsSettleMs);
    connect(&m_tlsSettle, &QTimer::timeout, this, &TFParGen::assessTls);
    setMinimumSize(kClientWidth, kMinimumHeight);
    setMaximumWidth(kClientWidth);
    resize(kClientWidth, kClientHeight);
    buildFrame();
    Order_TAB_Panels();
    finishControls();
    Move_GroupBoxs();
}

void TFParGen::Set_Lang()
{
    setTitleTexts(m_texts[TextId::ParGenTitle], m_texts[TextId::ParGenDescription]);
    Btn_OK->setText(m_texts[TextId::ParGenOk]);
    Btn_OK->setHint(m_texts[TextId::ParGenOkHint]);
    Btn_Cancel->setText(m_texts[TextId::ParGenCancel]);
    Btn_Cancel->setHint(m_texts[TextId::ParGenCancelHint]);

    const QList<TextId> &captions = settings::settingPanels();
    for (qsizetype i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setCaption(QStringLiteral("%1. ").arg(i + 1) + m_texts[captions.at(i)]);

    for (const TextBinding &binding : std::as_const(m_bindings)) {
        if (binding.caption) {
            if (auto *label = qobject_cast<QLabel *>(binding.control)) {
                label->setText(m_texts[*binding.caption]);
                label->adjustSize();
            } else if (auto *button = qobject_cast<QAbstractButton *>(binding.control)) {
                button->setText(m_texts[*binding.caption]);
            }
        }
        if (binding.hint)
            binding.control->setToolTip(m_texts[*binding.hint]);
    }
    // Typing stops at what the device keeps; the hint says so.
    for (const settings::DeviceTextField &field : settings::deviceTextFields()) {
        QWidget *edit = control(field.param);
        edit->setToolTip(edit->toolTip() + u'\n' +
                         (field.limit > 0 ? m_texts[TextId::DeviceTextLimitHint].arg(field.limit)
                                          : m_texts[TextId::DeviceTextCharactersHint]));
    }
    for (QAction *reveal : std::as_const(m_reveals))
        reveal->setToolTip(m_texts[TextId::ShowPassword]);
    // The hints of the TLS fields add what the fields hold to their own text.
    assessTls();
}

QCheckBox *TFParGen::checkBox(Param param) const
{
    return qobject_cast<QCheckBox *>(control(param));
}

bool TFParGen::FormShow()
{
    const ParGenLoad load = loadParGen(m_project.File_ParGen);
    if (load.status == ParGenLoad::Status::Unreadable) {
        prompts().error(isVisible() ? this : parentWidget(),
                        m_texts[TextId::ParGenFileNotReadable] +
                            QDir::toNativeSeparators(m_project.File_ParGen) + u'\n' + load.error);
        return false;
    }
    m_applyingStep = true;
    putValues(load.values);
    m_applyingStep = false;
    m_stepValues = currentValues();
    m_steps.clear();
    m_typingField = nullptr;
    m_programField = nullptr;
    for (QAction *reveal : std::as_const(m_reveals))
        hidePassword(reveal);
    m_isChange = false;
    Move_GroupBoxs();
    CPG->verticalScrollBar()->setValue(0);
    return true;
}

void TFParGen::putValues(const ParameterValues &values)
{
    for (int i = 0; i < kParameterCount; ++i) {
        QWidget *field = m_controls[i];
        if (auto *box = qobject_cast<QCheckBox *>(field))
            box->setChecked(flagSet(values, Param(i)));
        else if (auto *edit = qobject_cast<QLineEdit *>(field))
            setLoadedText(edit, values[i]);
        else if (auto *multiLine = qobject_cast<OneLineTextEdit *>(field))
            multiLine->setText(values[i]);
    }
}

void TFParGen::setLoadedText(QLineEdit *edit, const QString &text)
{
    if (auto *limit = dynamic_cast<DeviceTextLimit *>(const_cast<QValidator *>(edit->validator())))
        limit->allowLoadedText(text);
    edit->setText(text);
}

ParameterValues TFParGen::currentValues() const
{
    ParameterValues values;
    for (int i = 0; i < kParameterCount; ++i) {
        const QWidget *field = m_controls[i];
        if (auto *box = qobject_cast<const QCheckBox *>(field))
            values[i] = flagText(box->isChecked());
        else if (auto *edit = qobject_cast<const QLineEdit *>(field))
            values[i] = edit->text();
        else if (auto *multiLine = qobject_cast<const OneLineTextEdit *>(field))
            values[i] = multiLine->text();
    }
    return values;
}

void TFParGen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (width() != kClientWidth)
        resize(kClientWidth, height());
}

bool TFParGen::Controllo_Dati()
{
    const ParameterValues values = currentValues();
    if (const std::optional<TextId> failure = settings::Controllo_Dati(values)) {
        prompts().error(this, m_texts[*failure]);
        return false;
    }
    // A text from the file may still be longer than its field or hold a character the device cannot
    // store; it is refused here as the compile would refuse it.
    if (const auto text = settings::firstDeviceTextFailure(values)) {
        prompts().error(this, text->message(m_texts));
        return false;
    }
    // A private key never goes where a certificate belongs, whether TLS is on or off.
    if (const auto key = keyInCertificateField(serverSetTexts(values), m_tlsMarks.engine())) {
        prompts().error(this, key->message(m_texts));
        control(key->param)->setFocus();
        return false;
    }
    return true;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati() || !confirmTlsFindings())
        return;
    if (const common::Expected<void> saved = saveParGen(m_project.File_ParGen, currentValues(), saveDevice());
        !saved) {
        prompts().error(this, m_texts[TextId::ParGenFileNotSaved] +
                                  QDir::toNativeSeparators(m_project.File_ParGen) + u'\n' + saved.error());
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick()
{
    if (m_isChange && !prompts().ask(this, m_texts[TextId::ExitWithoutSaving]))
        return;
    QDialog::reject();
}

void TFParGen::reject()
{
    Btn_CancelClick();
}

void TFParGen::On_Change()
{
    m_isChange = true;
}

void TFParGen::On_Click(QCheckBox *sender)
{
    m_isChange = true;
    if (sender == control(TLS_Server_Enable) || sender == control(Eth_Conn_DHCP_Cable) ||
        sender == control(Eth_Conn_DHCP_WiFi))
        Move_GroupBoxs();
}

bool TFParGen::KeyPress(QLineEdit *sender, QKeyEvent *event)
{
    if (event->text() != u".")
        return false;
    QLineEdit *next = m_nextOctet.value(sender);
    if (next && next->isVisible() && next->isEnabled()) {
        next->setFocus(Qt::OtherFocusReason);
        next->selectAll();
        CPG->ensureWidgetVisible(next);
    }
    return true;
}

bool TFParGen::FormMouseWheel(const QPoint &globalPosition, int delta)
{
    if (!CPG->viewport()->rect().contains(CPG->viewport()->mapFromGlobal(globalPosition)))
        return false;
    const auto action =
        delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    for (int line = 0; line < QApplication::wheelScrollLines(); ++line)
        CPG->verticalScrollBar()->triggerAction(action);
    return true;
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == m_typingField)
        m_typingField = nullptr; // its typing is one step, done
    if (event->type() == QEvent::KeyPress &&
        std::find(m_controls.cbegin(), m_controls.cend(), watched) != m_controls.cend()) {
        auto *field = static_cast<QWidget *>(watched);
        if (undoKeyInField(field, static_cast<QKeyEvent *>(event)))
            return true;
        // What the key changes in the field is typing; the mark ends once the key has been delivered.
        m_keyTarget = field;
        QMetaObject::invokeMethod(
            this, [this] { m_keyTarget = nullptr; }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto *octet = qobject_cast<QLineEdit *>(watched); octet && m_nextOctet.contains(octet))
            return KeyPress(octet, static_cast<QKeyEvent *>(event));
    }
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        if (delta != 0 && FormMouseWheel(wheel->globalPosition().toPoint(), delta))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
