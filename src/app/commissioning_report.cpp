/*
 * Builds the printable commissioning report of one configuration as XHTML text. buildReport loads
 * ParGen.xml and both lists from the configuration folder, then hands them to a Document. The
 * Document writes a fixed sequence: statement, head, settings with their TLS findings, variables
 * with warnings and data map pictures, known certificates, bank files, and a record to fill in by
 * hand. Every part goes through one QXmlStreamWriter into one string, so each write method must
 * close every element it opens before the next part starts. The map functions size and name the
 * pictures that the img elements point to.
 */
#include "app/commissioning_report.h"

#include "app/last_load.h"
#include "common/file_read.h"

#include "common/program_info.h"
#include "common/project_paths.h"
#include "compiler/bank1_layout.h"
#include "compiler/bank_files.h"
#include "compiler/compiler.h"
#include "compiler/stale_banks.h"
#include "lang/language_locale.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/known_certificates_switch.h"
#include "settings/pargen_file.h"
#include "settings/server_set_texts.h"
#include "tables/certificates_assessment.h"
#include "tables/certificates_check.h"
#include "tables/certificates_table.h"
#include "tables/data_map.h"
#include "tables/list_reading.h"
#include "tables/variable_warnings.h"
#include "tables/variables_table.h"
#include "tls/finding_texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>
#include <QtEndian>

using lang::TextId;
using namespace settings;

namespace report {

namespace {

// The variables table's columns besides the row number and the name.
constexpr int kOtherColumns = tables::variables::kMnemonic - 1;

// How a parameter is shown: as typed, as four octets from this one on, as a flag, or not at all.
enum class Shape { Text, Octets, Flag, Gateway, Secret, Key, Certificate };

// One line of a settings table: the label, the parameter read from the ParGen values, and the
// shape settingValue renders it in.
struct SettingRow
{
    TextId caption; // the text the settings window labels the value with
    Param param;
    Shape shape;
};

// A heading and its table; writeSettings writes one table per group and adds the TLS findings
// right after the TLS group's table.
struct SettingGroup
{
    TextId caption;
    QList<SettingRow> rows;
};

// The groups and labels of the settings window, in its order.
const QList<SettingGroup> &settingGroups()
{
    // Built once on first call and shared afterwards; the order here is the order of the report's
    // headings and rows.
    static const QList<SettingGroup> groups = {
        {TextId::EthernetConnectionPanel,
         {{TextId::DeviceNameLabel, Eth_Conn_Device_Name, Shape::Text},
          {TextId::DhcpCableCaption, Eth_Conn_DHCP_Cable, Shape::Flag},
          {TextId::DhcpWiFiCaption, Eth_Conn_DHCP_WiFi, Shape::Flag},
          {TextId::EnableDnsCaption, Eth_Conn_Enable_DNS, Shape::Flag},
          {TextId::PrimaryDnsLabel, Eth_Conn_Primary_DNS1, Shape::Octets},
          {TextId::SecondaryDnsLabel, Eth_Conn_Secondary_DNS1, Shape::Octets}}},
        {TextId::Iec61850ServerPanel,
         {{TextId::IecServerIpLabel, IEC61850_Server_IP1, Shape::Octets},
          {TextId::IecServerMaskLabel, IEC61850_Server_SM1, Shape::Octets},
          {TextId::IecServerGatewayCaption, IEC61850_Server_EN_GAT, Shape::Gateway},
          {TextId::IecServerPortLabel, IEC61850_Server_Port, Shape::Text},
          {TextId::IecServerPasswordLabel, IEC61850_Server_Password, Shape::Secret},
          {TextId::ServerNameLabel, IEC61850_Server_Name_Of_Server, Shape::Text}}},
        {TextId::TlsServerPanel,
         {{TextId::TlsEnableCaption, TLS_Server_Enable, Shape::Flag},
          {TextId::TlsKeyLabel, TLS_Server_Key, Shape::Key},
          {TextId::TlsKeyPasswordLabel, TLS_Server_Key_Password, Shape::Secret},
          {TextId::TlsServerCertificateLabel, TLS_Server_Server_Certificate, Shape::Certificate},
          {TextId::TlsRootCertificateLabel, TLS_Server_Root_Certificate, Shape::Certificate},
          {TextId::OnlyKnownCertificatesCaption, TLS_Server_Enable_Known_Cert, Shape::Flag}}},
        {TextId::ModbusTcpSlavePanel,
         {{TextId::ModbusIpLabel, Modbus_TCP_Slave_IP1, Shape::Octets},
          {TextId::ModbusMaskLabel, Modbus_TCP_Slave_SM1, Shape::Octets},
          {TextId::ModbusGatewayCaption, Modbus_TCP_Slave_EN_GAT, Shape::Gateway},
          {TextId::ModbusPortLabel, Modbus_TCP_Slave_Port, Shape::Text},
          {TextId::ReadInputRegisterCaption, Modbus_TCP_Slave_Read_Input_Register, Shape::Flag}}},
        {TextId::NtpPanel,
         {{TextId::NtpServerLabel, NTP_Server_URL, Shape::Text},
          {TextId::NtpPollTimeLabel, NTP_Poll_Time, Shape::Text}}},
    };
    return groups;
}

// Writes one report. write runs the whole sequence from begin to writeEndDocument, and m_xhtml
// then holds the result. m_input and m_texts are references, so both must outlive the Document;
// buildReport uses it as a temporary inside a single expression.
class Document
{
public:
    // m_xhtml is declared before m_writer, so the string exists before the writer is constructed
    // on its address.
    Document(const ReportInput &input, const lang::TextTable &texts, QString statement)
        : m_input(input), m_texts(texts), m_statement(std::move(statement)), m_writer(&m_xhtml)
    {}

    QString write(const ParameterValues &values, const tables::GridModel &variables,
                  const tables::GridModel &certificates,
                  const QList<tables::variables::Placement> &placements);

private:
    QString text(TextId id) const { return m_texts[id]; }
    QStringList certificateFindings(const tables::certificates::KnownCertificate &certificate) const;
    QString yesNo(bool set) const { return text(set ? TextId::ReportYes : TextId::ReportNo); }
    QString dateText(const QDateTime &date) const { return lang::dateTimeText(m_input.locale, date); }
    QString bytesText(qint64 bytes) const
    {
        // The number is formatted by the report's locale before it fills the text's placeholder.
        // For example, 1048576 in a German locale becomes "1.048.576".
        return text(TextId::ReportBytes).arg(m_input.locale.toString(bytes));
    }
    // The moment certificates are judged against; when the input gives no valid one, the report's
    // creation time is used.
    QDateTime judgedAt() const { return m_input.judgedAt.isValid() ? m_input.judgedAt : m_input.now; }

    void begin();
    void heading(int level, const QString &title);
    void paragraph(const QString &line);
    void lines(const QStringList &lines);
    void list(const QStringList &items);
    void cell(const QString &content, bool header = false, int span = 1);
    void cellLines(const QStringList &content);
    void pairRow(const QString &label, const QString &value);
    void beginTable(const QString &kind = QString());
    void headerRow(const QList<TextId> &headers);

    void writeStatement();
    void writeHead();
    void writeSettings(const ParameterValues &values);
    QString secretState(const QString &secret) const;
    QStringList settingValue(const ParameterValues &values, const SettingRow &row,
                             const tls::ServerSetAssessment &tls) const;
    void writeTlsFindings(const ParameterValues &values, const tls::ServerSetAssessment &tls);
    void writeVariablesHeader();
    void writeVariableRow(const tables::GridModel &grid, int row);
    void writeVariables(const tables::GridModel &grid, const QList<tables::variables::Placement> &placements);
    void writeMap(const QList<tables::variables::Placement> &placements);
    void writeCertificates(const tables::GridModel &grid);
    QString bankSha256(const QString &path) const;
    void writeBankSha256Row(const QString &path);
    void writeBanks();
    void writeRecord();

    const ReportInput &m_input;
    const lang::TextTable &m_texts;
    QString m_statement;
    QString m_xhtml;
    QXmlStreamWriter m_writer;
    // Set at the start of write, before writeSettings, because writeTlsFindings reads it.
    bool m_anyKnownCertificate = false; // whether the list gives the device an enabled certificate
};

void Document::heading(int level, const QString &title)
{
    m_writer.writeTextElement(QStringLiteral("h%1").arg(level), title);
}

void Document::paragraph(const QString &line)
{
    m_writer.writeTextElement(QStringLiteral("p"), line);
}

void Document::lines(const QStringList &content)
{
    // A br goes only between items, never before the first or after the last. One item writes bare
    // text, and an empty list writes nothing.
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (i > 0)
            m_writer.writeEmptyElement(QStringLiteral("br"));
        m_writer.writeCharacters(content.at(i));
    }
}

void Document::cell(const QString &content, bool header, int span)
{
    m_writer.writeStartElement(header ? QStringLiteral("th") : QStringLiteral("td"));
    // colspan is written only for spans above one; a single cell keeps the default.
    if (span > 1)
        m_writer.writeAttribute(QStringLiteral("colspan"), QString::number(span));
    m_writer.writeCharacters(content);
    m_writer.writeEndElement();
}

void Document::cellLines(const QStringList &content)
{
    m_writer.writeStartElement(QStringLiteral("td"));
    lines(content);
    m_writer.writeEndElement();
}

// One th label and one td value in a row; the caller must already have a table open.
void Document::pairRow(const QString &label, const QString &value)
{
    m_writer.writeStartElement(QStringLiteral("tr"));
    cell(label, true);
    cell(value);
    m_writer.writeEndElement();
}

// Borders as attributes: the PDF's document reader knows them, and they print in black and white. One
// line between two cells, not one around each: the cells touch and their borders collapse.
void Document::beginTable(const QString &kind)
{
    // Leaves the table open; the caller writes its rows and closes it with writeEndElement. A kind
    // of "variables" matches the small-font rule in the style sheet.
    m_writer.writeStartElement(QStringLiteral("table"));
    if (!kind.isEmpty())
        m_writer.writeAttribute(QStringLiteral("class"), kind);
    m_writer.writeAttribute(QStringLiteral("border"), QStringLiteral("1"));
    m_writer.writeAttribute(QStringLiteral("cellspacing"), QStringLiteral("0"));
    m_writer.writeAttribute(QStringLiteral("cellpadding"), QStringLiteral("3"));
    m_writer.writeAttribute(QStringLiteral("width"), QStringLiteral("100%"));
}

// In the table's head, which a printed page repeats above the rest of a table that runs onto it.
void Document::headerRow(const QList<TextId> &headers)
{
    // A thead holding exactly one row of th cells, closed again before returning.
    m_writer.writeStartElement(QStringLiteral("thead"));
    m_writer.writeStartElement(QStringLiteral("tr"));
    for (const TextId header : headers)
        cell(text(header), true);
    m_writer.writeEndElement();
    m_writer.writeEndElement();
}

void Document::begin()
{
    // Opens html and later body and leaves both open; writeEndDocument at the end of write closes
    // them.
    m_writer.writeStartDocument();
    m_writer.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    m_writer.writeStartElement(QStringLiteral("html"));
    m_writer.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
    m_writer.writeStartElement(QStringLiteral("head"));
    // writeAttribute attaches to the element just started, so the charset lands on this meta
    // element.
    m_writer.writeEmptyElement(QStringLiteral("meta"));
    m_writer.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    m_writer.writeTextElement(QStringLiteral("title"),
                              text(TextId::ReportTitle) + QStringLiteral(" - ") + m_input.confName);
    // The table.variables selector matches the class that writeVariables passes to beginTable.
    m_writer.writeTextElement(
        QStringLiteral("style"),
        QStringLiteral("body { font-family: sans-serif; font-size: 9pt; color: black; background: white; }\n"
                       "h1 { font-size: 16pt; }\n"
                       "h2 { font-size: 12pt; margin-top: 12pt; }\n"
                       "h3 { font-size: 10pt; }\n"
                       "table { margin-bottom: 8pt; border-collapse: collapse; }\n"
                       "th { text-align: left; font-weight: bold; }\n"
                       "th, td { border: 0.5pt solid black; vertical-align: top; }\n"
                       "table.variables th, table.variables td { font-size: 6.5pt; }\n"));
    m_writer.writeEndElement(); // head
    m_writer.writeStartElement(QStringLiteral("body"));
}

// Before anything else, which configuration the report describes: the one the device runs or not.
void Document::writeStatement()
{
    m_writer.writeStartElement(QStringLiteral("p"));
    m_writer.writeAttribute(QStringLiteral("class"), QStringLiteral("statement"));
    m_writer.writeTextElement(QStringLiteral("b"), m_statement);
    m_writer.writeEndElement();
}

void Document::writeHead()
{
    heading(1, text(TextId::ReportTitle));
    // A three-row table; the writeEndElement below closes it.
    beginTable();
    pairRow(text(TextId::ReportConfiguration), m_input.confName);
    pairRow(text(TextId::ReportCreated), dateText(m_input.now));
    pairRow(text(TextId::ReportProgram), program::kSwCode + u' ' + program::kSwVersion);
    m_writer.writeEndElement();
}

QString octets(const ParameterValues &values, Param first)
{
    return QStringList{values[first], values[first + 1], values[first + 2], values[first + 3]}.join(u'.');
}

// Whether a secret is set, never what it holds: a client's engineer learns whether one is needed.
QString Document::secretState(const QString &secret) const
{
    return text(secret.isEmpty() ? TextId::ReportNoneSet : TextId::ReportNotShown);
}

QStringList Document::settingValue(const ParameterValues &values, const SettingRow &row,
                                   const tls::ServerSetAssessment &tls) const
{
    // Each shape returns a list because cellLines puts every entry on its own line in the cell.
    switch (row.shape) {
    case Shape::Text:
        return {values[row.param]};
    case Shape::Octets:
        return {octets(values, row.param)};
    case Shape::Flag:
        return {yesNo(flagSet(values, row.param))};
    // For example, IEC61850_Server_EN_GAT - 4 is the first gateway octet. The cell reads the yes
    // or no text, a comma, then the dotted address.
    case Shape::Gateway: // the four octets of the gateway come right before its switch
        return {yesNo(flagSet(values, row.param)) + QStringLiteral(", ") +
                octets(values, Param(row.param - 4))};
    case Shape::Secret:
        return {secretState(values[row.param])};
    case Shape::Key: {
        // Its kind and size at most: the key itself stays in the project.
        const QString hint = tls::keyHint(tls.key, m_texts);
        const QString state = secretState(values[row.param]);
        // Without a hint, for instance when no key could be assessed, the cell shows only whether
        // a key is set.
        return hint.isEmpty() ? QStringList{state} : QStringList{hint, state};
    }
    case Shape::Certificate: {
        // Only the two certificate rows use this shape; the server row takes the server
        // assessment, and any other takes the root.
        const tls::CertificateAssessment &assessment =
            row.param == TLS_Server_Server_Certificate ? tls.server : tls.root;
        if (!assessment.summary)
            return {text(TextId::ReportNone)};
        // The hint is a multi-line text; splitting at newlines gives one cell line per hint line.
        return tls::certificateHint(*assessment.summary, m_texts, m_input.locale).split(u'\n');
    }
    }
    // Every enumerator returns above; this return keeps the function from ending without a value.
    return {};
}

void Document::writeSettings(const ParameterValues &values)
{
    tls::ServerSetTexts set = serverSetTexts(values);
    // With TLS off the key is never opened: the report then tells nothing of it, and a key that is
    // costly to open costs nothing.
    if (!flagSet(values, TLS_Server_Enable)) {
        set.key.clear();
        set.password.clear();
    }
    // Assessed once and shared by every row's value and by the findings after the TLS table.
    const tls::ServerSetAssessment tls = tls::assessServerSet(m_input.tlsEngine(), set, judgedAt());
    for (const SettingGroup &group : settingGroups()) {
        heading(2, text(group.caption));
        beginTable();
        for (const SettingRow &row : group.rows) {
            m_writer.writeStartElement(QStringLiteral("tr"));
            cell(m_texts[row.caption], true);
            cellLines(settingValue(values, row, tls));
            m_writer.writeEndElement();
        }
        m_writer.writeEndElement();
        // The findings follow the TLS table, before the next group's heading.
        if (group.caption == TextId::TlsServerPanel)
            writeTlsFindings(values, tls);
    }
}

// The device judges the material only while TLS is on, and so does the settings window.
void Document::writeTlsFindings(const ParameterValues &values, const tls::ServerSetAssessment &tls)
{
    if (!flagSet(values, TLS_Server_Enable))
        return;
    QStringList found;
    for (const tls::ServerFinding &finding : tls.findings)
        found.append(tls::findingText(finding, m_texts, m_input.locale));
    // Reads m_anyKnownCertificate, which write sets before any part is written.
    if (locksOutEveryClient(values, m_anyKnownCertificate))
        found.append(text(TextId::NoKnownCertificateEnabled));
    heading(3, text(TextId::ReportFindings));
    list(found);
}

void Document::list(const QStringList &items)
{
    // An empty list prints the "none" text rather than an empty ul.
    if (items.isEmpty()) {
        paragraph(text(TextId::ReportNone));
        return;
    }
    m_writer.writeStartElement(QStringLiteral("ul"));
    for (const QString &item : items)
        m_writer.writeTextElement(QStringLiteral("li"), item);
    m_writer.writeEndElement();
}

// The rows the list file keeps: from the top up to the first blank name.
int listedRows(const tables::GridModel &grid, int keyColumn)
{
    // Counts from row 1 while the key column holds non-blank text. For example, names in rows 1
    // and 2 and a blank at row 3 give 2; rows after the blank are not counted. A grid with only
    // row 0 gives 0.
    int rows = 0;
    while (rows + 1 < grid.rowCount() && !grid.text(rows + 1, keyColumn).trimmed().isEmpty())
        ++rows;
    return rows;
}

// The name has a line of its own, so a long one keeps the table to the width of the page.
void Document::writeVariablesHeader()
{
    namespace variables = tables::variables;
    const tables::TableLayout &layout = variables::layout();
    // Two header rows: "#" with the name heading spanning kOtherColumns cells, then a blank cell
    // under "#" followed by every other column's heading.
    m_writer.writeStartElement(QStringLiteral("thead"));
    m_writer.writeStartElement(QStringLiteral("tr"));
    cell(QStringLiteral("#"), true);
    cell(m_texts[layout.columns.at(variables::kName).headerText], true, kOtherColumns);
    m_writer.writeEndElement();
    m_writer.writeStartElement(QStringLiteral("tr"));
    cell(QString(), true);
    for (int column = 1; column < layout.columns.size(); ++column) {
        if (column != variables::kName)
            cell(m_texts[layout.columns.at(column).headerText], true);
    }
    m_writer.writeEndElement();
    m_writer.writeEndElement();
}

// Mirrors the header: a numbered row holding the bold name, then an unnumbered row holding the
// remaining columns.
void Document::writeVariableRow(const tables::GridModel &grid, int row)
{
    namespace variables = tables::variables;
    m_writer.writeStartElement(QStringLiteral("tr"));
    cell(QString::number(row));
    m_writer.writeStartElement(QStringLiteral("td"));
    m_writer.writeAttribute(QStringLiteral("colspan"), QString::number(kOtherColumns));
    m_writer.writeTextElement(QStringLiteral("b"), grid.text(row, variables::kName));
    m_writer.writeEndElement();
    m_writer.writeEndElement();
    m_writer.writeStartElement(QStringLiteral("tr"));
    cell(QString());
    for (int column = 1; column < grid.columnCount(); ++column) {
        if (column != variables::kName)
            cell(grid.text(row, column));
    }
    m_writer.writeEndElement();
}

void Document::writeVariables(const tables::GridModel &grid,
                              const QList<tables::variables::Placement> &placements)
{
    namespace variables = tables::variables;
    heading(2, text(TextId::ReportVariables));
    beginTable(QStringLiteral("variables"));
    writeVariablesHeader();
    // Only rows up to the first blank name are printed, the rows that listedRows treats as the
    // list.
    const int rows = listedRows(grid, variables::layout().keyColumn);
    for (int row = 1; row <= rows; ++row)
        writeVariableRow(grid, row);
    m_writer.writeEndElement();

    heading(3, text(TextId::ReportWarnings));
    QStringList warnings;
    for (const variables::Warning &warning : variables::findWarnings(placements))
        warnings.append(warning.message(m_texts));
    // No warnings get their own text here, not list's generic "none".
    if (warnings.isEmpty())
        paragraph(text(TextId::ReportNoWarnings));
    else
        list(warnings);
    writeMap(placements);
}

void Document::writeMap(const QList<tables::variables::Placement> &placements)
{
    heading(3, text(TextId::ReportDataMap));
    // The map's size in bytes decides how many pictures there are. Each picture is named by
    // mapPartName and sized by mapPartPictureSize, so the page reserves its space.
    const int bytes = tables::variables::DataMap(placements).size();
    for (int part = 0; part < mapParts(bytes); ++part) {
        const QSize size = mapPartPictureSize(bytes, part);
        m_writer.writeStartElement(QStringLiteral("p"));
        m_writer.writeEmptyElement(QStringLiteral("img"));
        m_writer.writeAttribute(QStringLiteral("src"), mapPartName(part));
        m_writer.writeAttribute(QStringLiteral("alt"), text(TextId::ReportDataMap));
        m_writer.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
        m_writer.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
        m_writer.writeEndElement();
    }
    paragraph(text(TextId::ReportMapKey));
    list({text(TextId::ReportMapUsed), text(TextId::ReportMapConflict), text(TextId::ReportMapFree)});
}

// A disabled row says so first, and still tells what is wrong with it: it may be enabled again.
QStringList Document::certificateFindings(const tables::certificates::KnownCertificate &certificate) const
{
    QStringList findings;
    // An enabled row shows its assessment's findings; a disabled one shows what would be found if
    // it were enabled.
    for (const tls::Finding &finding :
         certificate.enabled ? certificate.assessment.findings : certificate.findingsWhileDisabled)
        findings.append(tls::findingText(finding, m_texts, m_input.locale));
    if (!certificate.enabled)
        return {(QStringList(text(TextId::ReportDisabled)) + findings).join(QStringLiteral("; "))};
    return findings.isEmpty() ? QStringList{text(TextId::ReportNone)} : findings;
}

void Document::writeCertificates(const tables::GridModel &grid)
{
    heading(2, text(TextId::ReportKnownCertificates));
    // With no certificate rows, a "none" paragraph stands in place of an empty table.
    const QList<tables::certificates::KnownCertificate> known =
        tables::certificates::assessKnownCertificates(m_input.tlsEngine, grid, judgedAt());
    if (known.isEmpty()) {
        paragraph(text(TextId::ReportNone));
        return;
    }
    beginTable();
    headerRow({TextId::ReportRow, TextId::ReportEnabled, TextId::ReportMnemonic, TextId::ReportCertificate,
               TextId::ReportFindings});
    for (const tables::certificates::KnownCertificate &certificate : known) {
        m_writer.writeStartElement(QStringLiteral("tr"));
        cell(QString::number(certificate.row));
        cell(yesNo(certificate.enabled));
        cell(certificate.mnemonic);
        const auto &summary = certificate.assessment.summary;
        cellLines(summary ? tls::certificateHint(*summary, m_texts, m_input.locale).split(u'\n')
                          : QStringList{text(TextId::ReportNone)});
        cellLines(certificateFindings(certificate));
        m_writer.writeEndElement();
    }
    m_writer.writeEndElement();
}

// The SHA-256 of the bank file as it lies in bin/, what a history entry records of it, in groups of 16
// digits; or why the file cannot be read.
QString Document::bankSha256(const QString &path) const
{
    // The read is capped at kBankFileCap; on failure the error text is shown where the hash would
    // be.
    const common::Expected<QByteArray> bytes = common::readRegularFile(path, common::kBankFileCap);
    if (!bytes)
        return bytes.error();
    const QString hex =
        QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex());
    QStringList groups;
    // 64 hex digits make four groups of 16 separated by spaces.
    for (qsizetype i = 0; i < hex.size(); i += 16)
        groups << hex.mid(i, 16);
    return groups.join(u' ');
}

// A row under a bank's own: its SHA-256 right below the checksum, across the state's column too.
void Document::writeBankSha256Row(const QString &path)
{
    m_writer.writeStartElement(QStringLiteral("tr"));
    cell(QString());
    cell(text(TextId::ReportSha256));
    // Spans two cells, so the hash runs across the checksum and state columns.
    cell(bankSha256(path), false, 2);
    m_writer.writeEndElement();
}

void Document::writeBanks()
{
    heading(2, text(TextId::ReportBankFiles));
    // The project is compiled again in memory, and the checksum comes from these fresh bytes, not
    // from the file in bin/.
    ProjectPaths paths;
    paths.Conf_Dir = m_input.confDir;
    paths.Set_Files();
    compiler::Compiler compiler;
    compiler.setTlsEngine(m_input.tlsEngine);
    const compiler::CompileResult compiled =
        compiler.Compile(compiler::ProjectFiles::of(paths), m_input.decimalSep);
    if (!compiled.ok()) {
        // A refusal is turned into text in the report's language; otherwise the plain reason is
        // used, and an empty reason drops the colon.
        const QString why = compiled.refusal ? compiled.refusal(m_texts) : compiled.reason;
        paragraph(text(TextId::ReportNotCompiled) + QDir::toNativeSeparators(compiled.file) +
                  (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return;
    }
    // Four bytes at kChecksum in the compiled bank 1, read little-endian.
    const auto checksum = qFromLittleEndian<quint32>(compiled.bank1.constData() + compiler::bank1::kChecksum);
    // The stale list is matched against the bank names below, "bin/bank1.bin" and "bin/bank2.bin".
    const QStringList stale = compiler::staleBankFiles(m_input.confDir, m_input.decimalSep);
    const struct
    {
        QString name;
        QString path;
        QString checksum;
    } banks[] = {{QStringLiteral("bin/bank1.bin"), compiler::bank1Path(m_input.confDir),
                  QStringLiteral("0x%1 (%2)").arg(checksum, 8, 16, QLatin1Char('0')).arg(checksum)},
                 {QStringLiteral("bin/bank2.bin"), compiler::bank2Path(m_input.confDir),
                  text(TextId::ReportNoChecksum)}};
    beginTable();
    headerRow({TextId::ReportFile, TextId::ReportSize, TextId::ReportChecksum, TextId::ReportState});
    for (const auto &bank : banks) {
        const QFileInfo file(bank.path);
        m_writer.writeStartElement(QStringLiteral("tr"));
        cell(bank.name);
        // A missing file gets a dash for its size and the missing text for its state, and no
        // SHA-256 row.
        cell(file.exists() ? bytesText(file.size()) : QStringLiteral("\u2013"));
        cell(bank.checksum);
        if (!file.exists())
            cell(text(TextId::ReportBankMissing));
        else
            cell(text(stale.contains(bank.name) ? TextId::ReportBankStale : TextId::ReportBankMatches));
        m_writer.writeEndElement();
        if (file.exists())
            writeBankSha256Row(bank.path);
    }
    m_writer.writeEndElement();
}

// The part a technician fills in by hand on the printed report.
void Document::writeRecord()
{
    heading(2, text(TextId::ReportRecord));
    beginTable();
    // A load of the history is described by itself; a configuration's last load says what its device
    // holds; without one, the address this program last used.
    if (update::history::isLoadFolder(m_input.confDir))
        pairRow(text(TextId::ReportThisLoad), m_statement);
    else if (const last_load::LastLoadLine lastLoad = last_load::lastLoadLine(m_input.confDir, m_texts);
             !lastLoad.text.isEmpty())
        pairRow(text(TextId::ReportLastLoad), lastLoad.text);
    else
        pairRow(text(TextId::ReportLastAddressUsed), m_input.lastDeviceAddress);
    // Three blank lines of room for a hand.
    for (const TextId label :
         {TextId::ReportCommissionedBy, TextId::ReportRecordDate, TextId::ReportSignature}) {
        m_writer.writeStartElement(QStringLiteral("tr"));
        m_writer.writeStartElement(QStringLiteral("th"));
        m_writer.writeAttribute(QStringLiteral("width"), QStringLiteral("35%"));
        m_writer.writeCharacters(text(label));
        m_writer.writeEndElement();
        // Three empty lines are joined by two br elements, leaving blank room to write in.
        cellLines({QString(), QString(), QString()});
        m_writer.writeEndElement();
    }
    m_writer.writeEndElement();
}

QString Document::write(const ParameterValues &values, const tables::GridModel &variables,
                        const tables::GridModel &certificates,
                        const QList<tables::variables::Placement> &placements)
{
    // Computed first, because writeSettings reads it through writeTlsFindings, well before
    // writeCertificates runs.
    m_anyKnownCertificate = tables::certificates::anyCertificateEnabled(certificates);
    begin();
    writeStatement();
    writeHead();
    writeSettings(values);
    writeVariables(variables, placements);
    writeCertificates(certificates);
    writeBanks();
    writeRecord();
    m_writer.writeEndDocument();
    return m_xhtml;
}

// A failed read becomes an error naming the file with native separators, followed by the reader's
// message.
common::Expected<tables::GridModel> loadList(const QString &path, const tables::TableLayout &layout)
{
    // The rows as the device gets them, so the report says what the compile writes.
    const tables::ListReading reading = tables::readListFile(path, layout);
    if (!reading.load.ok)
        return common::fail(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reading.load.error);
    return tables::deviceGrid(reading);
}

} // namespace

// Ceiling division by the bytes one part holds. Exactly one part's worth gives 1, one byte more
// gives 2, and 0 bytes give 0, so no picture is written.
int mapParts(int bytes)
{
    constexpr int partBytes = kMapColumns * kMapLinesPerPart;
    return (bytes + partBytes - 1) / partBytes;
}

QString mapPartName(int part)
{
    return QStringLiteral("data-map-%1.png").arg(part + 1);
}

int mapPartLines(int bytes, int part)
{
    // Bytes left after the earlier parts, rounded up to whole lines and clamped to 0 through
    // kMapLinesPerPart. A last part with one byte left gets 1 line; a part past the end gets 0.
    const int left = bytes - part * kMapColumns * kMapLinesPerPart;
    return std::clamp((left + kMapColumns - 1) / kMapColumns, 0, kMapLinesPerPart);
}

QSize mapPartPictureSize(int bytes, int part)
{
    // A label column of two cells, a line of column numbers, each byte 20 x 16 pixels.
    return {(kMapColumns + 2) * 20 + 1, (mapPartLines(bytes, part) + 1) * 16 + 1};
}

// Only an unreadable ParGen.xml stops the report; its other statuses go on with the values as
// loaded. Either list failing to read stops it with that list's error.
common::Expected<CommissioningReport> buildReport(const ReportInput &input, const lang::TextTable &texts)
{
    ProjectPaths paths;
    paths.Conf_Dir = input.confDir;
    paths.Set_Files();
    const ParGenLoad parGen = loadParGen(paths.File_ParGen);
    if (parGen.status == ParGenLoad::Status::Unreadable)
        return common::fail(QDir::toNativeSeparators(paths.File_ParGen) + QStringLiteral(": ") +
                            parGen.error);
    const common::Expected<tables::GridModel> variables =
        loadList(paths.File_IEC61850_Variables, tables::variables::layout());
    if (!variables)
        return common::fail(variables.error());
    const common::Expected<tables::GridModel> certificates =
        loadList(paths.File_TLS_Known_Cert, tables::certificates::layout());
    if (!certificates)
        return common::fail(certificates.error());

    CommissioningReport report;
    report.statement = last_load::reportStatement(input.confDir, texts, input.locale);
    // Computed once with the given decimal separator; these placements feed the warnings and the
    // map and are also returned with the report.
    report.placements = tables::variables::placementsOf(*variables, input.decimalSep);
    report.xhtml = Document(input, texts, report.statement)
                       .write(parGen.values, *variables, *certificates, report.placements);
    // Four marks: configuration, program, creation time, and the page text as it stands in the
    // table.
    report.marks = {texts[TextId::ReportConfiguration] + QStringLiteral(": ") + input.confName,
                    program::kSwCode + QStringLiteral(" Configurator ") + program::kSwVersion,
                    texts[TextId::ReportCreated] + QStringLiteral(": ") +
                        lang::dateTimeText(input.locale, input.now),
                    texts[TextId::ReportPageOf]};
    return report;
}

} // namespace report
