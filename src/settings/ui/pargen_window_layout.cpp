/*
 * Builds the settings window in code: a title panel, a stretching group of five collapsible panels
 * and a button panel with OK and Cancel, then fills each panel with rows of labels, edits, check
 * boxes and four-part address fields at fixed coordinates from rowTop. Each add helper files its
 * control in m_controls by parameter, in m_bindings with its caption and hint text ids, and in
 * m_tabOrder. buildFrame must run before Order_TAB_Panels, which needs CPG. finishControls must
 * follow the panels, since it chains Tab and installs event filters only on controls that already
 * exist. Move_GroupBoxs sizes each panel from its lowest control once the switches are read.
 */
#include "settings/ui/pargen_window.h"

#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "settings/device_reading.h"
#include "settings/setting_names.h"
#include "settings/ui/category_panel.h"
#include "settings/ui/device_text_limit.h"
#include "settings/ui/one_line_text_edit.h"
#include "settings/ui/pargen_layout.h"
#include "settings/ui/password_reveal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// How the settings window is laid out: its frame, the five panels with their rows, the order of Tab,
// and the panels' heights as the switches show or hide rows.

using lang::TextId;
using namespace pargen_layout;
using namespace settings;

void TFParGen::buildFrame()
{
    auto *layout = new QVBoxLayout(this);
    // Zero margins and spacing let the title, the panel group and the button panel sit edge to
    // edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(addTitlePanel(program::kSwCode));
    CPG = new CategoryPanelGroup(this);
    // Stretch factor 1 gives the panel group all extra height when the window grows; the other two
    // panels keep their own height.
    layout->addWidget(CPG, 1);

    layout->addWidget(addButtonPanel());
    // Cancel is right-aligned and OK sits one gap and one button width to its left: with a client
    // width of 500, buttons of 75, a margin of 10 and a gap of 6, Cancel starts at 415 and OK at
    // 334.
    const int cancelLeft = kClientWidth - look::kDialogButtonWidth - kButtonRightMargin;
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), QStringLiteral("ok"),
                            cancelLeft - kButtonGap - look::kDialogButtonWidth);
    connect(Btn_OK, &QAbstractButton::clicked, this, &TFParGen::Btn_OKClick);
    // As default button, OK answers Enter pressed in any field.
    setDefaultButton(Btn_OK);
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), QStringLiteral("cancel"), cancelLeft);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &TFParGen::Btn_CancelClick);
}

// The build calls and Move_GroupBoxs reach the panels by index 0 to 4, so the order of the names
// must match them. The Tab order follows creation, panel by panel.
void TFParGen::Order_TAB_Panels()
{
    const char *names[] = {"CP_Ethernet_Connection", "CP_IEC61850_Server", "CP_TLS_Server",
                           "CP_Modbus_TCP_Slave", "CP_NTP"};
    for (const char *name : names)
        m_panels.append(CPG->addPanel(QString::fromLatin1(name)));
    // Each panel's controls are built into its body, the area below its header.
    buildEthernetPanel(m_panels[0]->body());
    buildIec61850Panel(m_panels[1]->body());
    buildTlsPanel(m_panels[2]->body());
    buildModbusPanel(m_panels[3]->body());
    buildNtpPanel(m_panels[4]->body());
}

void TFParGen::buildEthernetPanel(QWidget *body)
{
    // Rows are numbered from 1 within the panel; rowTop turns a row into its y position.
    addLabel(body, "L_EthConn_Device_Name", 1, settingLabel(Eth_Conn_Device_Name));
    addEdit(body, Eth_Conn_Device_Name, 1, TextId::DeviceNameHint);
    // The DHCP and DNS boxes take the label column, because the box's own text serves as the row's
    // caption.
    addCheckBox(body, Eth_Conn_DHCP_Cable, 2, kRowCheckBoxWidth, TextId::DhcpCableHint);
    addCheckBox(body, Eth_Conn_DHCP_WiFi, 3, kRowCheckBoxWidth, TextId::DhcpWiFiHint);
    addCheckBox(body, Eth_Conn_Enable_DNS, 4, kRowCheckBoxWidth, TextId::EnableDnsHint);
    addLabel(body, "L_EthConn_Primary_DNS", 5, settingLabel(Eth_Conn_Primary_DNS1));
    addOctets(body, Eth_Conn_Primary_DNS1, 5, TextId::PrimaryDnsHint);
    addLabel(body, "L_EthConn_Secondary_DNS", 6, settingLabel(Eth_Conn_Secondary_DNS1));
    addOctets(body, Eth_Conn_Secondary_DNS1, 6, TextId::SecondaryDnsHint);
    // One chain spans both rows, so the last octet of the primary address leads on to the first of
    // the secondary. This relies on the parameters from Primary_DNS1 to Secondary_DNS4 being
    // consecutive values.
    chainOctets(Eth_Conn_Primary_DNS1, Eth_Conn_Secondary_DNS4);
}

void TFParGen::buildIec61850Panel(QWidget *body)
{
    addLabel(body, "L_IEC61850_Server_IP", 1, settingLabel(IEC61850_Server_IP1));
    addOctets(body, IEC61850_Server_IP1, 1, TextId::IecServerIpHint);
    addLabel(body, "L_IEC61850_Server_SM", 2, settingLabel(IEC61850_Server_SM1));
    addOctets(body, IEC61850_Server_SM1, 2, TextId::IecServerMaskHint);
    // The gateway box stands where a label would, with its own width, and captions the gateway
    // octets on the same row.
    addCheckBox(body, IEC61850_Server_EN_GAT, 3, kGatewayCheckBoxWidth, TextId::IecServerGatewayHint);
    addOctets(body, IEC61850_Server_GAT1, 3, TextId::IecServerGatewayOctetHint);
    // One chain runs through the IP, mask and gateway octets of rows 1 to 3.
    chainOctets(IEC61850_Server_IP1, IEC61850_Server_GAT4);
    addLabel(body, "L_IEC61850_Server_Port", 4, settingLabel(IEC61850_Server_Port));
    addEdit(body, IEC61850_Server_Port, 4, TextId::IecServerPortHint);
    addLabel(body, "L_IEC61850_Server_Password", 5, settingLabel(IEC61850_Server_Password));
    // The eye action is kept in m_reveals so that the field can be masked again later through
    // hidePassword.
    m_reveals.append(
        addPasswordReveal(addEdit(body, IEC61850_Server_Password, 5, TextId::IecServerPasswordHint)));
    addLabel(body, "L_IEC61850_Name_of_Server", 6, settingLabel(IEC61850_Server_Name_Of_Server));
    addEdit(body, IEC61850_Server_Name_Of_Server, 6, TextId::ServerNameHint);
}

void TFParGen::buildModbusPanel(QWidget *body)
{
    // Same layout as the IEC 61850 panel: address, mask, a gateway box with its octets, and the
    // port.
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
    // Two plain edits; their texts are not split or checked here.
    addLabel(body, "L_NTP_Server_URL", 1, settingLabel(NTP_Server_URL));
    addEdit(body, NTP_Server_URL, 1, TextId::NtpServerHint);
    addLabel(body, "L_NTP_Poll_Time", 2, settingLabel(NTP_Poll_Time));
    addEdit(body, NTP_Poll_Time, 2, TextId::NtpPollTimeHint);
}

QLabel *TFParGen::addLabel(QWidget *body, const char *name, int row, TextId caption)
{
    // The label gets no text here; its binding carries the caption id, and the hint stays empty.
    auto *label = new QLabel(body);
    label->setObjectName(QString::fromLatin1(name));
    // kLabelDrop lowers the label so its text lines up with the text inside the field on the same
    // row.
    label->move(kLabelLeft, rowTop(row) + kLabelDrop);
    m_bindings.append({label, caption, std::nullopt});
    return label;
}

QLineEdit *TFParGen::addEdit(QWidget *body, Param param, int row, TextId hint)
{
    auto *edit = new QLineEdit(body);
    // The object name comes from the parameter's table entry, so it matches the name the rest of
    // the window uses for that control.
    edit->setObjectName(QString::fromLatin1(parameterInfo(param).control));
    edit->setGeometry(kFieldLeft, rowTop(row), kFieldWidth, kEditHeight);
    connect(edit, &QLineEdit::textChanged, this, &TFParGen::On_Change);
    // The lambda carries the parameter so the undo record knows which setting changed; a second
    // call for the same parameter would replace its entry in m_controls.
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
    // Same placement as addEdit; only the height differs.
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
    // A box starts at the label column since its own text is the row's caption, which is why its
    // binding carries both a caption and a hint.
    box->setGeometry(kLabelLeft, rowTop(row), width, kCheckBoxHeight);
    // toggled fires for both clicks and setChecked, so program changes reach On_Click and
    // recordEdit as well.
    connect(box, &QCheckBox::toggled, this, [this, box] { On_Click(box); });
    connect(box, &QCheckBox::toggled, this, [this, param] { recordEdit(param); });
    m_controls[param] = box;
    m_bindings.append({box, settingLabel(param), hint});
    m_tabOrder.append(box);
    return box;
}

void TFParGen::addOctets(QWidget *body, Param first, int row, TextId firstHint)
{
    // The four octets use four consecutive parameters and four consecutive hint ids starting at
    // first and firstHint.
    for (int n = 0; n < 4; ++n) {
        QLineEdit *octet = addEdit(body, Param(first + n), row, firstHint + n);
        // addEdit placed the octet across the full field width; here it is narrowed to its slot,
        // octet n starting n steps right of the field's left edge.
        octet->setGeometry(kFieldLeft + n * kOctetStep, rowTop(row), kOctetWidth, kEditHeight);
        // The window filters each octet's events; m_nextOctet holds the octet each one leads to.
        octet->installEventFilter(this);
        // No dot goes before the first octet, so four octets get three dots, each kDotOffset left
        // of the octet it precedes.
        if (n == 0)
            continue;
        auto *dot = new QLabel(QStringLiteral("."), body);
        dot->move(kFieldLeft + n * kOctetStep - kDotOffset, rowTop(row) + kLabelDrop);
    }
}

void TFParGen::chainOctets(Param first, Param last)
{
    // Every parameter from first to last must be a line edit, or qobject_cast gives a null key.
    // Over the IP, mask and gateway of one server, 12 octets give 11 links plus the last one to
    // null.
    for (int param = first; param < last; ++param) {
        m_nextOctet.insert(qobject_cast<QLineEdit *>(control(Param(param))),
                           qobject_cast<QLineEdit *>(control(Param(param + 1))));
    }
    // The end of the chain swallows the dot.
    m_nextOctet.insert(qobject_cast<QLineEdit *>(control(last)), nullptr);
}

void TFParGen::finishControls()
{
    // Only single-line fields get the device's length limit; for a multi-line field the cast
    // yields null and it is skipped.
    for (const settings::DeviceTextField &field : settings::deviceTextFields()) {
        if (auto *edit = qobject_cast<QLineEdit *>(m_controls[field.param]))
            edit->setValidator(new DeviceTextLimit(edit, field.limit));
    }
    // OK and Cancel close the chain, after every field and file button in creation order.
    m_tabOrder.append(Btn_OK);
    m_tabOrder.append(Btn_Cancel);
    // Each pair of neighbours is linked: for a, b, c the calls are (a, b) and (b, c).
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);

    // The group answers the wheel wherever the pointer is inside it, whatever control is under it.
    CPG->installEventFilter(this);
    // findChildren is recursive, so every widget in every panel gets the filter, but only those
    // that exist at this call.
    for (QWidget *child : CPG->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void TFParGen::Move_GroupBoxs()
{
    // The panel height is the lowest control's bottom edge plus the header and the margin below: a
    // control at y 150 and 21 high, with a header of 24 and a margin of 8, gives 203.
    const auto heightFrom = [](const QWidget *lowest) {
        return lowest->y() + lowest->height() + CategoryPanel::kHeaderHeight + kPanelBottomMargin;
    };

    // The WiFi box is always disabled here, whatever its value.
    checkBox(Eth_Conn_DHCP_WiFi)->setEnabled(false);
    m_panels[0]->setPanelHeight(heightFrom(control(Eth_Conn_Secondary_DNS4)));

    // While the cable uses DHCP, every parameter from the server IP's first octet to the gateway's
    // last is disabled.
    const bool dhcp = checkBox(Eth_Conn_DHCP_Cable)->isChecked();
    for (int param = IEC61850_Server_IP1; param <= IEC61850_Server_GAT4; ++param)
        control(Param(param))->setEnabled(!dhcp);
    m_panels[1]->setPanelHeight(heightFrom(control(IEC61850_Server_Name_Of_Server)));

    // With TLS off, the labels, fields, file buttons and the known-certificates box are hidden,
    // and the panel shrinks to the enable box's row.
    const bool tls = checkBox(TLS_Server_Enable)->isChecked();
    for (QLabel *label : m_tlsLabels)
        label->setVisible(tls);
    for (Param param : {TLS_Server_Key, TLS_Server_Key_Password, TLS_Server_Server_Certificate,
                        TLS_Server_Root_Certificate, TLS_Server_Enable_Known_Cert})
        control(param)->setVisible(tls);
    for (QToolButton *button : std::as_const(m_fileButtons))
        button->setVisible(tls);
    m_panels[2]->setPanelHeight(heightFrom(control(tls ? TLS_Server_Enable_Known_Cert : TLS_Server_Enable)));
    // Run once the visibility is set, since the marks may show only while TLS is enabled.
    assessTls();

    m_panels[3]->setPanelHeight(heightFrom(control(Modbus_TCP_Slave_Read_Input_Register)));
    m_panels[4]->setPanelHeight(heightFrom(control(NTP_Poll_Time)));
    // Runs after all five heights are set, so the group places the panels once.
    CPG->relayout();
}
