#include "compiler/project_lists.h"

#include "common/number_reading.h"
#include "common/trim.h"
#include "common/xml_file.h"

#include <QFileInfo>
#include <optional>

namespace compiler {

namespace {

// Trimmed like every cell the editors compare, upper-cased in ASCII only, so that only the plain
// spellings of the fixed words match.
QString normalized(const std::optional<QString> &value)
{
    QString text = common::trimControl(value.value_or(QString()));
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

bool isYes(pugi::xml_node row, const char *attribute)
{
    return common::attributeText(row, attribute) == QLatin1String("Y");
}

quint32 dataTypeOf(const std::optional<QString> &type)
{
    const QString word = type ? normalized(type) : QStringLiteral("INT");
    if (word == QLatin1String("FLOAT"))
        return kDataTypeFloat;
    if (word == QLatin1String("DIGITAL (BIT)"))
        return kDataTypeDigital;
    return kDataTypeInteger;
}

quint16 operationOf(const std::optional<QString> &conversion)
{
    const QString word = normalized(conversion);
    if (word == QLatin1String("INT TO FLOAT"))
        return kOperationIntToFloat;
    if (word == QLatin1String("FLOAT TO INT"))
        return kOperationFloatToInt;
    return kOperationNone;
}

float factorOf(const std::optional<QString> &factor, QChar decimalSep)
{
    if (!factor || normalized(factor) == QLatin1String("NONE"))
        return 1.0f;
    const number_reading::FloatResult number = number_reading::Read_Float(normalized(factor), decimalSep);
    return number.ok ? number.value : 1.0f;
}

TIEC61850_Var variableOf(pugi::xml_node row, QChar decimalSep)
{
    TIEC61850_Var variable;
    variable.Name = common::attributeText(row, "Name").value_or(QString());
    variable.Data_Type = dataTypeOf(common::attributeText(row, "Type"));
    variable.Length =
        number_reading::readWholeNumber(common::attributeText(row, "Length").value_or(QString()), decimalSep);
    if (variable.Data_Type == kDataTypeDigital)
        variable.Length = 1;
    variable.Read_Only = normalized(common::attributeText(row, "ReadOnly")) == QLatin1String("Y") ? 1 : 0;
    variable.Position = number_reading::readWholeNumber(
        common::attributeText(row, "Position").value_or(QString()), decimalSep);
    variable.Start_Bit = number_reading::readWholeNumber(
        common::attributeText(row, "StartBit").value_or(QString()), decimalSep);
    variable.Operation = operationOf(common::attributeText(row, "Conversion"));
    variable.Multiplication_Factor = factorOf(common::attributeText(row, "MultiplicationFactor"), decimalSep);
    if (isYes(row, "Swap"))
        variable.Options |= kOptionSwap;
    if (isYes(row, "SwapWord"))
        variable.Options |= kOptionSwapWord;
    return variable;
}

// Loads the file and returns its root, the document's first element; an empty node for a missing
// file.
common::Expected<pugi::xml_node> listRoot(pugi::xml_document &doc, const QString &path)
{
    if (!QFileInfo::exists(path))
        return pugi::xml_node();
    if (const common::Expected<void> loaded = common::loadXmlFile(doc, path); !loaded)
        return common::fail(loaded.error());
    return common::documentRoot(doc);
}

} // namespace

common::Expected<int> Read_Variables(const QString &path, QChar decimalSep, TIEC61850 &settings)
{
    pugi::xml_document doc;
    const common::Expected<pugi::xml_node> root = listRoot(doc, path);
    if (!root)
        return common::fail(root.error());
    int rows = 0;
    for (pugi::xml_node row = root->first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element)
            continue;
        ++rows;
        if (!isYes(row, "Enable"))
            continue;
        settings.Variables.append(variableOf(row, decimalSep));
        ++settings.Var_Number;
    }
    return rows;
}

common::Expected<int> Read_Known_Certificates(const QString &path, TTLS_Bank &tls)
{
    pugi::xml_document doc;
    const common::Expected<pugi::xml_node> root = listRoot(doc, path);
    if (!root)
        return common::fail(root.error());
    int rows = 0;
    for (pugi::xml_node row = root->first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element)
            continue;
        ++rows;
        if (!isYes(row, "Enable"))
            continue;
        TTLS_Certificate certificate;
        certificate.Certificate = common::attributeText(row, "Certificate").value_or(QString());
        certificate.Certificate_Length = utf8LengthWithZero(certificate.Certificate);
        tls.Known_Cert.append(certificate);
        ++tls.Known_Cert_Num;
    }
    return rows;
}

} // namespace compiler
