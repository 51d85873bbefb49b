#include "settings/ui/pargen_window.h"

#include "common/program_info.h"
#include "common/project_paths.h"
#include "common/ui/image_button.h"
#include "common/ui/prompts.h"
#include "common/ui/typed_text.h"
#include "common/ui/undo_keys.h"
#include "lang/text_table.h"
#include "settings/device_reading.h"
#include "settings/pargen_file.h"
#include "settings/pargen_validation.h"
#include "settings/server_set_texts.h"
#include "settings/setting_names.h"
#include "settings/ui/category_panel.h"
#include "settings/ui/one_line_text_edit.h"
#include "settings/ui/password_reveal.h"
#include "tls/finding_texts.h"
#include "tls/material_file.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QUndoCommand>
#include <QVBoxLayout>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>

using lang::TextId;
using namespace settings;

namespace {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 700;

// The grid inside a panel body.
constexpr int kFirstRowTop = 9;
constexpr int kRowStep = 28;
constexpr int kLabelLeft = 14;
constexpr int kFieldLeft = 191;
constexpr int kFieldWidth = 238;
constexpr int kEditHeight = 21;
constexpr int kMultiLineHeight = 23;
constexpr int kCheckBoxHeight = 20;
constexpr int kRowCheckBoxWidth = 415;
constexpr int kGatewayCheckBoxWidth = 175;
constexpr int kOctetWidth = 55;
constexpr int kOctetStep = 61;
constexpr int kLabelDrop = 4;
// The warning mark of a TLS field stands this far left of the field.
constexpr int kMarkGap = 20;
// The button that loads a TLS field from a file ends the field's row, inside the field column.
constexpr int kFileButtonWidth = 24;
constexpr int kFileButtonGap = 2;
// Below the lowest visible control of a panel.
constexpr int kPanelBottomMargin = 12;
// A pause in typing this long, in milliseconds, counts as the TLS text settled.
constexpr int kTlsSettleMs = 300;

int rowTop(int row)
{
    return kFirstRowTop + (row - 1) * kRowStep;
}

qsizetype charactersAboveOneByte(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(),
                         [](QChar c) { return c.unicode() > common::kHighestOneByteCharacter; });
}

// Refuses typing beyond what the device stores: more characters than its field holds, or a character
// above U+00FF. A text from the file that breaks either rule is kept whole and may be edited, but not
// made longer or given more such characters, so that loading never changes a value; once the text
// complies, the rules hold again. OK names what still does not comply.
class DeviceTextLimit : public QValidator
{
public:
    DeviceTextLimit(QLineEdit *field, int limit) : QValidator(field), m_limit(limit) {}

    void allowLoadedText(const QString &text)
    {
        m_loadedLength = text.size();
        m_loadedForeign = charactersAboveOneByte(text);
    }

    State validate(QString &input, int &) const override
    {
        const qsizetype foreign = charactersAboveOneByte(input);
        if (m_limit > 0 && input.size() <= m_limit)
            m_loadedLength = 0;
        if (foreign == 0)
            m_loadedForeign = 0;
        const bool fits = m_limit == 0 || input.size() <= qMax<qsizetype>(m_limit, m_loadedLength);
        return fits && foreign <= m_loadedForeign ? Acceptable : Invalid;
    }

private:
    int m_limit;
    mutable qsizetype m_loadedLength = 0;
    mutable qsizetype m_loadedForeign = 0;
};

} // namespace

// One step of the settings window: a parameter's value before and after it. The keystrokes of one
// typing in a field merge into one step; typing that returns the field to its value before leaves none.
class ParGenStep : public QUndoCommand
{
public:
    ParGenStep(TFParGen &window, Param param, QString before, QString after, int session)
        : m_window(window), m_param(param), m_before(std::move(before)), m_after(std::move(after)),
          m_session(session)
    {}

    int id() const override { return int(m_param); }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const ParGenStep *>(other);
        if (next->m_session != m_session || m_done)
            return false;
        m_after = next->m_after;
        setObsolete(m_after == m_before);
        return true;
    }
    void undo() override
    {
        m_window.applyStepValue(m_param, m_before);
        m_done = true;
    }
    // The first redo is the edit itself, already in the control.
    void redo() override
    {
        if (m_done)
            m_window.applyStepValue(m_param, m_after);
    }

private:
    TFParGen &m_window;
    Param m_param;
    QString m_before;
    QString m_after;
    int m_session;
    bool m_done = false; // undone at least once: no more typing merges into it
};

TFParGen::TFParGen(const ProjectPaths &project, const lang::TextTable &texts, Prompts &prompts,
                   QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FParGen"), prompts, parent), m_project(project), m_texts(texts),
      m_tlsMarks(texts)
{
    m_tlsSettle.setSingleShot(true);
    m_tlsSettle.setInterval(kTlsSettleMs);
    connect(&m_tlsSettle, &QTimer::timeout, this, &TFParGen::assessTls);
    setMinimumSize(kClientWidth, 240);
    setMaximumWidth(kClientWidth);
    resize(kClientWidth, kClientHeight);
    buildFrame();
    Order_TAB_Panels();
    finishControls();
    Move_GroupBoxs();
}

void TFParGen::buildFrame()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(addTitlePanel(program::kSwCode));
    CPG = new CategoryPanelGroup(this);
    layout->addWidget(CPG, 1);

    layout->addWidget(addButtonPanel());
    const int cancelLeft = kClientWidth - look::kDialogButtonWidth - 8;
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"),
                            cancelLeft - 6 - look::kDialogButtonWidth);
    connect(Btn_OK, &QAbstractButton::clicked, this, &TFParGen::Btn_OKClick);
    setDefaultButton(Btn_OK);
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), cancelLeft);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &TFParGen::Btn_CancelClick);
}

void TFParGen::Order_TAB_Panels()
{
    const char *names[] = {"CP_Ethernet_Connection", "CP_IEC61850_Server", "CP_TLS_Server",
                           "CP_Modbus_TCP_Slave", "CP_NTP"};
    for (const char *name : names)
        m_panels.append(CPG->addPanel(QString::fromLatin1(name)));
    buildEthernetPanel(m_panels[0]->body());
    buildIec61850Panel(m_panels[1]->body());
    buildTlsPanel(m_panels[2]->body());
    buildModbusPanel(m_panels[3]->body());
    buildNtpPanel(m_panels[4]->body());
}

void TFParGen::buildEthernetPanel(QWidget *body)
{
    addLabel(body, "L_EthConn_Device_Name", 1, settingLabel(Eth_Conn_Device_Name));
    addEdit(body, Eth_Conn_Device_Name, 1, TextId::DeviceNameHint);
    addCheckBox(body, Eth_Conn_DHCP_Cable, 2, kRowCheckBoxWidth, TextId::DhcpCableHint);
    addCheckBox(body, Eth_Conn_DHCP_WiFi, 3, kRowCheckBoxWidth, TextId::DhcpWiFiHint);
    addCheckBox(body, Eth_Conn_Enable_DNS, 4, kRowCheckBoxWidth, TextId::EnableDnsHint);
    addLabel(body, "L_EthConn_Primary_DNS", 5, settingLabel(Eth_Conn_Primary_DNS1));
    addOctets(body, Eth_Conn_Primary_DNS1, 5, TextId::PrimaryDnsHint);
    addLabel(body, "L_EthConn_Secondary_DNS", 6, settingLabel(Eth_Conn_Secondary_DNS1));
    addOctets(body, Eth_Conn_Secondary_DNS1, 6, TextId::SecondaryDnsHint);
    chainOctets(Eth_Conn_Primary_DNS1, Eth_Conn_Secondary_DNS4);
}

void TFParGen::buildIec61850Panel(QWidget *body)
{
    addLabel(body, "L_IEC61850_Server_IP", 1, settingLabel(IEC61850_Server_IP1));
    addOctets(body, IEC61850_Server_IP1, 1, TextId::IecServerIpHint);
    addLabel(body, "L_IEC61850_Server_SM", 2, settingLabel(IEC61850_Server_SM1));
    addOctets(body, IEC61850_Server_SM1, 2, TextId::IecServerMaskHint);
    addCheckBox(body, IEC61850_Server_EN_GAT, 3, kGatewayCheckBoxWidth, TextId::IecServerGatewayHint);
    addOctets(body, IEC61850_Server_GAT1, 3, TextId::IecServerGatewayOctetHint);
    chainOctets(IEC61850_Server_IP1, IEC61850_Server_GAT4);
    addLabel(body, "L_IEC61850_Server_Port", 4, settingLabel(IEC61850_Server_Port));
    addEdit(body, IEC61850_Server_Port, 4, TextId::IecServerPortHint);
    addLabel(body, "L_IEC61850_Server_Password", 5, settingLabel(IEC61850_Server_Password));
    m_reveals.append(
        addPasswordReveal(addEdit(body, IEC61850_Server_Password, 5, TextId::IecServerPasswordHint)));
    addLabel(body, "L_IEC61850_Name_of_Server", 6, settingLabel(IEC61850_Server_Name_Of_Server));
    addEdit(body, IEC61850_Server_Name_Of_Server, 6, TextId::ServerNameHint);
}

void TFParGen::buildTlsPanel(QWidget *body)
{
    addCheckBox(body, TLS_Server_Enable, 1, kRowCheckBoxWidth, TextId::TlsEnableHint);
    m_tlsLabels[0] = addLabel(body, "L_TLS_Server_Key", 2, settingLabel(TLS_Server_Key));
    addMultiLineEdit(body, TLS_Server_Key, 2, TextId::TlsKeyHint);
    addFileButton(body, TLS_Server_Key, 2, TextId::TlsKeyFromFileHint);
    m_tlsLabels[1] = addLabel(body, "L_TLS_Server_Key_Pass", 3, settingLabel(TLS_Server_Key_Password));
    QLineEdit *password = addEdit(body, TLS_Server_Key_Password, 3, TextId::TlsKeyPasswordHint);
    m_reveals.append(addPasswordReveal(password));
    m_tlsLabels[2] =
        addLabel(body, "L_TLS_Server_Server_Cert", 4, settingLabel(TLS_Server_Server_Certificate));
    addMultiLineEdit(body, TLS_Server_Server_Certificate, 4, TextId::TlsServerCertificateHint);
    addFileButton(body, TLS_Server_Server_Certificate, 4, TextId::TlsCertificateFromFileHint);
    m_tlsLabels[3] = addLabel(body, "L_TLS_Server_Root_Cert", 5, settingLabel(TLS_Server_Root_Certificate));
    addMultiLineEdit(body, TLS_Server_Root_Certificate, 5, TextId::TlsRootCertificateHint);
    addFileButton(body, TLS_Server_Root_Certificate, 5, TextId::TlsCertificateFromFileHint);
    addCheckBox(body, TLS_Server_Enable_Known_Cert, 6, kRowCheckBoxWidth, TextId::OnlyKnownCertificatesHint);

    // A warning mark at the right end of the label column, beside the field it is about.
    const struct
    {
        tls::ServerField field;
        Param param;
        int row;
        TextId hint;
        const char *mark;
    } marked[] = {
        {tls::ServerField::Key, TLS_Server_Key, 2, TextId::TlsKeyHint, "I_TLS_Server_Key_Mark"},
        {tls::ServerField::ServerCertificate, TLS_Server_Server_Certificate, 4,
         TextId::TlsServerCertificateHint, "I_TLS_Server_Server_Cert_Mark"},
        {tls::ServerField::RootCertificate, TLS_Server_Root_Certificate, 5, TextId::TlsRootCertificateHint,
         "I_TLS_Server_Root_Cert_Mark"},
    };
    for (const auto &one : marked) {
        QLabel *mark = TlsFieldMarks::createMark(body, QString::fromLatin1(one.mark), kFieldLeft - kMarkGap,
                                                 rowTop(one.row) + kLabelDrop - 1);
        m_tlsMarks.addField(one.field, control(one.param), one.hint, mark);
        connect(qobject_cast<QPlainTextEdit *>(control(one.param)), &QPlainTextEdit::textChanged, this,
                &TFParGen::assessTlsWhenSettled);
    }
    connect(password, &QLineEdit::textChanged, this, &TFParGen::assessTlsWhenSettled);
}

void TFParGen::addFileButton(QWidget *body, Param param, int row, TextId hint)
{
    // The field gives up the end of its row to the button, so the column keeps its width.
    QWidget *field = control(param);
    field->resize(kFieldWidth - kFileButtonWidth - kFileButtonGap, field->height());
    auto *button = new QToolButton(body);
    button->setObjectName(field->objectName() + QStringLiteral("_File"));
    button->setGeometry(field->geometry().right() + 1 + kFileButtonGap, rowTop(row), kFileButtonWidth,
                        kMultiLineHeight);
    button->setFocusPolicy(Qt::StrongFocus);
    auto *edit = static_cast<OneLineTextEdit *>(field);
    connect(button, &QToolButton::clicked, this, [this, edit] { loadTlsFile(edit); });
    m_bindings.append({button, TextId::TlsFileButton, hint});
    m_tabOrder.append(button);
    m_fileButtons.append(button);
}

void TFParGen::loadTlsFile(OneLineTextEdit *field)
{
    const QString folder =
        m_tlsFolder.isEmpty() ? QFileInfo(m_project.File_ParGen).absolutePath() : m_tlsFolder;
    const QString path = prompts().openFileName(this, m_texts[TextId::TlsFileCaption], folder,
                                                m_texts[TextId::TlsFilesFilter] + QStringLiteral(";;") +
                                                    m_texts[TextId::AllFilesFilter]);
    if (path.isEmpty())
        return;
    const common::Expected<QString> text = tls::readMaterialFile(path, m_texts);
    if (!text) {
        prompts().error(this, m_texts[TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(path) + u'\n' +
                                  text.error());
        return;
    }
    m_tlsFolder = QFileInfo(path).absolutePath();
    field->replaceText(*text);
    assessTls();
}

void TFParGen::setClock(tls::Clock clock)
{
    m_tlsMarks.setClock(std::move(clock));
    assessTls();
}

void TFParGen::assessTls()
{
    m_tlsSettle.stop();
    m_tlsMarks.assess(serverSetTexts(currentValues()), checkBox(TLS_Server_Enable)->isChecked());
}

bool TFParGen::confirmTlsFindings()
{
    if (!checkBox(TLS_Server_Enable)->isChecked())
        return true;
    assessTls();
    const QStringList &findings = m_tlsMarks.findingLines();
    return findings.isEmpty() || prompts().ask(this, tls::saveAnywayQuestion(findings, m_texts));
}

void TFParGen::buildModbusPanel(QWidget *body)
{
    addLabel(body, "L_ModbusTCPSlave_IP", 1, settingLabel(Modbus_TCP_Slave_IP1));
    addOctets(body, Modbus_TCP_Slave_IP1, 1, TextId::ModbusIpHint);
    addLabel(body, "L_ModbusTCPSlave_SM", 2, settingLabel(Modbus_TCP_Slave_SM1));
    addOctets(body, Modbus_TCP_Slave_SM1, 2, TextId::ModbusMaskHint);
    addCheckBox(body, Modbus_TCP_Slave_EN_GAT, 3, kGatewayCheckBoxWidth, TextId::ModbusGatewayHint);
    addOctets(body, Modbus_TCP_Slave_GAT1, 3, TextId::ModbusGatewayOctetHint);
    chainOctets(Modbus_TCP_Slave_IP1, Modbus_TCP_Slave_GAT4);
    addLabel(body, "L_ModbusTCPSlave_Port", 4, settingLabel(Modbus_TCP_Slave_Port));
    addEdit(body, Modbus_TCP_Slave_Port, 4, TextId::ModbusPortHint);
    addCheckBox(body, Modbus_TCP_Slave_Read_Input_Register, 5, kRowCheckBoxWidth,
                TextId::ReadInputRegisterHint);
}

void TFParGen::buildNtpPanel(QWidget *body)
{
    addLabel(body, "L_NTP_Server_URL", 1, settingLabel(NTP_Server_URL));
    addEdit(body, NTP_Server_URL, 1, TextId::NtpServerHint);
    addLabel(body, "L_NTP_Poll_Time", 2, settingLabel(NTP_Poll_Time));
    addEdit(body, NTP_Poll_Time, 2, TextId::NtpPollTimeHint);
}

QLabel *TFParGen::addLabel(QWidget *body, const char *name, int row, TextId caption)
{
    auto *label = new QLabel(body);
    label->setObjectName(QString::fromLatin1(name));
    label->move(kLabelLeft, rowTop(row) + kLabelDrop);
    m_bindings.append({label, caption, std::nullopt});
    return label;
}

QLineEdit *TFParGen::addEdit(QWidget *body, Param param, int row, TextId hint)
{
    auto *edit = new QLineEdit(body);
    edit->setObjectName(QString::fromLatin1(parameterInfo(param).control));
    edit->setGeometry(kFieldLeft, rowTop(row), kFieldWidth, kEditHeight);
    connect(edit, &QLineEdit::textChanged, this, &TFParGen::On_Change);
    connect(edit, &QLineEdit::textChanged, this, [this, param] { recordEdit(param); });
    m_controls[param] = edit;
    m_bindings.append({edit, std::nullopt, hint});
    m_tabOrder.append(edit);
    return edit;
}

QPlainTextEdit *TFParGen::addMultiLineEdit(QWidget *body, Param param, int row, TextId hint)
{
    // One line high, so that it looks like the other fields; the pasted text keeps its line breaks.
    auto *edit = new OneLineTextEdit(body);
    edit->setObjectName(QString::fromLatin1(parameterInfo(param).control));
    edit->setGeometry(kFieldLeft, rowTop(row), kFieldWidth, kMultiLineHeight);
    connect(edit, &QPlainTextEdit::textChanged, this, &TFParGen::On_Change);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, param] { recordEdit(param); });
    m_controls[param] = edit;
    m_bindings.append({edit, std::nullopt, hint});
    m_tabOrder.append(edit);
    return edit;
}

QCheckBox *TFParGen::addCheckBox(QWidget *body, Param param, int row, int width, TextId hint)
{
    auto *box = new QCheckBox(body);
    box->setObjectName(QString::fromLatin1(parameterInfo(param).control));
    box->setGeometry(kLabelLeft, rowTop(row), width, kCheckBoxHeight);
    connect(box, &QCheckBox::toggled, this, [this, box] { On_Click(box); });
    connect(box, &QCheckBox::toggled, this, [this, param] { recordEdit(param); });
    m_controls[param] = box;
    m_bindings.append({box, settingLabel(param), hint});
    m_tabOrder.append(box);
    return box;
}

void TFParGen::addOctets(QWidget *body, Param first, int row, TextId firstHint)
{
    for (int n = 0; n < 4; ++n) {
        QLineEdit *octet = addEdit(body, Param(first + n), row, firstHint + n);
        octet->setGeometry(kFieldLeft + n * kOctetStep, rowTop(row), kOctetWidth, kEditHeight);
        octet->installEventFilter(this);
        if (n == 0)
            continue;
        auto *dot = new QLabel(QStringLiteral("."), body);
        dot->move(kFieldLeft + n * kOctetStep - 5, rowTop(row) + kLabelDrop);
    }
}

void TFParGen::chainOctets(Param first, Param last)
{
    for (int param = first; param < last; ++param) {
        m_nextOctet.insert(qobject_cast<QLineEdit *>(control(Param(param))),
                           qobject_cast<QLineEdit *>(control(Param(param + 1))));
    }
    // The end of the chain swallows the dot.
    m_nextOctet.insert(qobject_cast<QLineEdit *>(control(last)), nullptr);
}

void TFParGen::finishControls()
{
    for (const settings::DeviceTextField &field : settings::deviceTextFields()) {
        if (auto *edit = qobject_cast<QLineEdit *>(m_controls[field.param]))
            edit->setValidator(new DeviceTextLimit(edit, field.limit));
    }
    m_tabOrder.append(Btn_OK);
    m_tabOrder.append(Btn_Cancel);
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);

    // The group answers the wheel wherever the pointer is inside it, whatever control is under it.
    CPG->installEventFilter(this);
    for (QWidget *child : CPG->findChildren<QWidget *>())
        child->installEventFilter(this);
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

void TFParGen::Move_GroupBoxs()
{
    const auto heightFrom = [](const QWidget *lowest) {
        return lowest->y() + lowest->height() + CategoryPanel::kHeaderHeight + kPanelBottomMargin;
    };

    checkBox(Eth_Conn_DHCP_WiFi)->setEnabled(false);
    m_panels[0]->setPanelHeight(heightFrom(control(Eth_Conn_Secondary_DNS4)));

    const bool dhcp = checkBox(Eth_Conn_DHCP_Cable)->isChecked();
    for (int param = IEC61850_Server_IP1; param <= IEC61850_Server_GAT4; ++param)
        control(Param(param))->setEnabled(!dhcp);
    m_panels[1]->setPanelHeight(heightFrom(control(IEC61850_Server_Name_Of_Server)));

    const bool tls = checkBox(TLS_Server_Enable)->isChecked();
    for (QLabel *label : m_tlsLabels)
        label->setVisible(tls);
    for (Param param : {TLS_Server_Key, TLS_Server_Key_Password, TLS_Server_Server_Certificate,
                        TLS_Server_Root_Certificate, TLS_Server_Enable_Known_Cert})
        control(param)->setVisible(tls);
    for (QToolButton *button : std::as_const(m_fileButtons))
        button->setVisible(tls);
    m_panels[2]->setPanelHeight(heightFrom(control(tls ? TLS_Server_Enable_Known_Cert : TLS_Server_Enable)));
    assessTls();

    m_panels[3]->setPanelHeight(heightFrom(control(Modbus_TCP_Slave_Read_Input_Register)));
    m_panels[4]->setPanelHeight(heightFrom(control(NTP_Poll_Time)));
    CPG->relayout();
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

QString TFParGen::valueOf(Param param) const
{
    const QWidget *field = control(param);
    if (auto *box = qobject_cast<const QCheckBox *>(field))
        return flagText(box->isChecked());
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (auto *multiLine = qobject_cast<const QPlainTextEdit *>(field))
        return typedText(multiLine);
    return {};
}

void TFParGen::recordEdit(Param param)
{
    if (m_applyingStep)
        return;
    const QString value = valueOf(param);
    QString &before = m_stepValues[param];
    if (value == before)
        return;
    const int session =
        qobject_cast<QCheckBox *>(control(param)) ? ++m_sessions : stepSession(control(param), before);
    m_steps.push(new ParGenStep(*this, param, before, value, session));
    before = value;
}

int TFParGen::stepSession(QWidget *field, const QString &before)
{
    if (field == m_keyTarget) {
        if (field != m_typingField) {
            m_typingField = field;
            m_typingStart = before;
            m_typingSession = ++m_sessions;
        }
        return m_typingSession;
    }
    // A text the program puts into the field may change it more than once; it is one step.
    if (field != m_programField) {
        m_programField = field;
        m_programSession = ++m_sessions;
        QMetaObject::invokeMethod(
            this, [this] { m_programField = nullptr; }, Qt::QueuedConnection);
    }
    return m_programSession;
}

void TFParGen::applyStepValue(Param param, const QString &value)
{
    m_applyingStep = true;
    QWidget *field = control(param);
    if (auto *box = qobject_cast<QCheckBox *>(field))
        box->setChecked(value == flagText(true));
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        setLoadedText(edit, value);
    else if (auto *multiLine = qobject_cast<QPlainTextEdit *>(field))
        multiLine->setPlainText(value);
    m_applyingStep = false;
    m_stepValues[param] = value;
    if (field->isVisible())
        CPG->ensureWidgetVisible(field);
}

void TFParGen::undoOrRedo(bool undo)
{
    // The next typing starts a step of its own.
    m_typingField = nullptr;
    if (undo)
        m_steps.undo();
    else
        m_steps.redo();
}

bool TFParGen::undoKeyInField(QWidget *field, const QKeyEvent *event)
{
    const bool undo = undo_keys::isUndo(event);
    const bool redo = undo_keys::isRedo(event);
    if (!undo && !redo)
        return false;
    if (qobject_cast<QCheckBox *>(field)) {
        undoOrRedo(undo);
        return true;
    }
    // The field's own undo serves its typing until the field is back where the typing began.
    if (field == m_typingField) {
        const auto *edit = qobject_cast<const QLineEdit *>(field);
        const auto *multiLine = qobject_cast<const QPlainTextEdit *>(field);
        const auto param =
            Param(std::find(m_controls.cbegin(), m_controls.cend(), field) - m_controls.cbegin());
        if (undo && valueOf(param) != m_typingStart &&
            ((edit && edit->isUndoAvailable()) || (multiLine && multiLine->document()->isUndoAvailable())))
            return false;
        if (redo &&
            ((edit && edit->isRedoAvailable()) || (multiLine && multiLine->document()->isRedoAvailable())))
            return false;
    }
    undoOrRedo(undo);
    return true;
}

void TFParGen::keyPressEvent(QKeyEvent *event)
{
    const bool undo = undo_keys::isUndo(event);
    const bool redo = undo_keys::isRedo(event);
    if (!undo && !redo) {
        ConfiguratorDialog::keyPressEvent(event);
        return;
    }
    undoOrRedo(undo);
    event->accept();
}
