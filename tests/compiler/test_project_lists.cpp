#include "compiler/compiler_test_support.h"
#include "expected_reason.h"

#include "common/number_reading.h"
#include "compiler/project_lists.h"

#include <QTemporaryDir>

using namespace compiler_test;

class TestProjectLists : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        writeFile(path, content);
        return path;
    }

    compiler::TIEC61850 variablesOf(const QByteArray &rows, QChar sep = u'.')
    {
        const QString path =
            write(QStringLiteral("IEC61850_Variables.xml"),
                  "<IEC61850_Variables>" + rows + "</IEC61850_Variables><!--SW_VERSION = 1.001-->");
        compiler::TIEC61850 settings;
        QString reason;
        if (!succeeded(compiler::Read_Variables(path, sep, settings), reason))
            qWarning("%s", qPrintable(reason));
        return settings;
    }

private slots:
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<quint32>("expected");

        QTest::newRow("decimal") << QStringLiteral("10") << QChar(u'.') << 10u;
        QTest::newRow("leading blanks") << QStringLiteral("  7") << QChar(u'.') << 7u;
        QTest::newRow("hex dollar") << QStringLiteral("$1F") << QChar(u'.') << 31u;
        QTest::newRow("hex 0x") << QStringLiteral("0x10") << QChar(u'.') << 16u;
        QTest::newRow("negative") << QStringLiteral("-1") << QChar(u'.') << 0xFFFFFFFFu;
        QTest::newRow("half down to even") << QStringLiteral("2.5") << QChar(u'.') << 2u;
        QTest::newRow("half up to even") << QStringLiteral("3.5") << QChar(u'.') << 4u;
        QTest::newRow("rounded") << QStringLiteral("2.51") << QChar(u'.') << 3u;
        QTest::newRow("trailing blank decimal") << QStringLiteral("1.4 ") << QChar(u'.') << 1u;
        QTest::newRow("exponent") << QStringLiteral("1e2") << QChar(u'.') << 100u;
        QTest::newRow("comma with comma separator") << QStringLiteral("4,5") << QChar(u',') << 4u;
        QTest::newRow("comma with point separator") << QStringLiteral("4,5") << QChar(u'.') << 0u;
        QTest::newRow("point with comma separator") << QStringLiteral("4.5") << QChar(u',') << 0u;
        QTest::newRow("trailing blank integer") << QStringLiteral("7 ") << QChar(u'.') << 7u;
        QTest::newRow("letters") << QStringLiteral("abc") << QChar(u'.') << 0u;
        QTest::newRow("empty") << QString() << QChar(u'.') << 0u;
        QTest::newRow("separator alone") << QStringLiteral(".") << QChar(u'.') << 0u;
        QTest::newRow("beyond 32 bits") << QStringLiteral("5e12") << QChar(u'.') << 0u;
        QTest::newRow("integer beyond 32 bits") << QStringLiteral("4294967296") << QChar(u'.') << 0u;
    }

    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(QChar, sep);
        QFETCH(quint32, expected);
        QCOMPARE(number_reading::readWholeNumber(text, sep), expected);
    }

    void variableFields_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<quint32>("dataType");
        QTest::addColumn<quint32>("length");
        QTest::addColumn<quint32>("readOnly");
        QTest::addColumn<float>("factor");
        QTest::addColumn<quint16>("operation");
        QTest::addColumn<quint16>("options");

        QTest::newRow("nothing but Enable")
            << QByteArray() << 4u << 0u << 0u << 1.0f << quint16(0) << quint16(0);
        QTest::newRow("float lower case")
            << QByteArray("Type=\"float\"") << 6u << 0u << 0u << 1.0f << quint16(0) << quint16(0);
        QTest::newRow("digital mixed case forces length 1")
            << QByteArray("Type=\" Digital (Bit) \" Length=\"8\"") << 2u << 1u << 0u << 1.0f << quint16(0)
            << quint16(0);
        QTest::newRow("Int") << QByteArray("Type=\"Int\" Length=\"4\"") << 4u << 4u << 0u << 1.0f
                             << quint16(0) << quint16(0);
        QTest::newRow("other word") << QByteArray("Type=\"Double\"") << 4u << 0u << 0u << 1.0f << quint16(0)
                                    << quint16(0);
        QTest::newRow("read only trimmed lower case")
            << QByteArray("ReadOnly=\" y \"") << 4u << 0u << 1u << 1.0f << quint16(0) << quint16(0);
        QTest::newRow("factor point") << QByteArray("MultiplicationFactor=\"2.5\"") << 4u << 0u << 0u << 2.5f
                                      << quint16(0) << quint16(0);
        QTest::newRow("factor comma") << QByteArray("MultiplicationFactor=\"2,5\"") << 4u << 0u << 0u << 2.5f
                                      << quint16(0) << quint16(0);
        QTest::newRow("factor letters") << QByteArray("MultiplicationFactor=\"abc\"") << 4u << 0u << 0u
                                        << 1.0f << quint16(0) << quint16(0);
        QTest::newRow("factor none with blanks") << QByteArray("MultiplicationFactor=\" none \"") << 4u << 0u
                                                 << 0u << 1.0f << quint16(0) << quint16(0);
        QTest::newRow("factor with exponent") << QByteArray("MultiplicationFactor=\"1e-1\"") << 4u << 0u << 0u
                                              << 0.1f << quint16(0) << quint16(0);
        QTest::newRow("int to float") << QByteArray("Conversion=\" int to float\"") << 4u << 0u << 0u << 1.0f
                                      << quint16(1) << quint16(0);
        QTest::newRow("float to int") << QByteArray("Conversion=\"Float to Int\"") << 4u << 0u << 0u << 1.0f
                                      << quint16(2) << quint16(0);
        QTest::newRow("swap and swap word")
            << QByteArray("Swap=\"Y\" SwapWord=\"Y\"") << 4u << 0u << 0u << 1.0f << quint16(0) << quint16(3);
        QTest::newRow("swap compared as it stands")
            << QByteArray("Swap=\"y\" SwapWord=\" Y\"") << 4u << 0u << 0u << 1.0f << quint16(0) << quint16(0);
    }

    void variableFields()
    {
        QFETCH(QByteArray, attributes);
        const compiler::TIEC61850 settings = variablesOf("<row Enable=\"Y\" Name=\"V\" " + attributes + "/>");
        QCOMPARE(settings.Var_Number, 1u);
        const compiler::TIEC61850_Var &variable = settings.Variables.at(0);
        QTEST(variable.Data_Type, "dataType");
        QTEST(variable.Length, "length");
        QTEST(variable.Read_Only, "readOnly");
        QTEST(variable.Multiplication_Factor, "factor");
        QTEST(variable.Operation, "operation");
        QTEST(variable.Options, "options");
    }

    void positionAndStartBit()
    {
        const compiler::TIEC61850 settings =
            variablesOf("<row Enable=\"Y\" Name=\"V\" Position=\"0x10\" StartBit=\"5\"/>"
                        "<row Enable=\"Y\" Name=\"W\" Position=\"2,5\" StartBit=\"\"/>",
                        u',');
        QCOMPARE(settings.Variables.at(0).Position, 16u);
        QCOMPARE(settings.Variables.at(0).Start_Bit, 5u);
        QCOMPARE(settings.Variables.at(1).Position, 2u);
        QCOMPARE(settings.Variables.at(1).Start_Bit, 0u);
    }

    void onlyEnabledElementRowsInOrder()
    {
        const compiler::TIEC61850 settings = variablesOf("<row Enable=\"Y\" Name=\"first\"/>"
                                                         "<row Enable=\"N\" Name=\"disabled\"/>"
                                                         "<row Name=\"no enable\"/>"
                                                         "<row Enable=\"y\" Name=\"lower case\"/>"
                                                         "<row Enable=\" Y\" Name=\"blank\"/>"
                                                         "<!-- a comment -->"
                                                         "<other Enable=\"Y\" Name=\"any element name\"/>"
                                                         "<row Enable=\"Y\"/>");
        QCOMPARE(settings.Var_Number, 3u);
        QCOMPARE(settings.Variables.size(), 3);
        QCOMPARE(settings.Variables.at(0).Name, QStringLiteral("first"));
        QCOMPARE(settings.Variables.at(1).Name, QStringLiteral("any element name"));
        QCOMPARE(settings.Variables.at(2).Name, QString());
    }

    void missingListsAreEmpty()
    {
        compiler::TIEC61850 settings;
        QString reason;
        QVERIFY(succeeded(
            compiler::Read_Variables(m_dir.filePath(QStringLiteral("none.xml")), u'.', settings), reason));
        QVERIFY(succeeded(
            compiler::Read_Known_Certificates(m_dir.filePath(QStringLiteral("none.xml")), settings.TLS_Data),
            reason));
        QCOMPARE(settings.Var_Number, 0u);
        QCOMPARE(settings.TLS_Data.Known_Cert_Num, 0u);
    }

    void rootIsTheFirstElement()
    {
        // What precedes the root element is skipped: its rows are read.
        for (const QByteArray &prolog :
             {QByteArray("<?xml version=\"1.0\"?>"), QByteArray("<!--x-->"), QByteArray("<?pi x?>"),
              QByteArray("<!DOCTYPE IEC61850_Variables>")}) {
            const QString path = write(QStringLiteral("commented.xml"),
                                       prolog + "<IEC61850_Variables><row Enable=\"Y\" Name=\"V\"/><row "
                                                "Enable=\"N\" Name=\"W\"/></IEC61850_Variables>");
            compiler::TIEC61850 settings;
            const common::Expected<int> rows = compiler::Read_Variables(path, u'.', settings);
            QVERIFY(rows);
            QCOMPARE(*rows, 2);
            QCOMPARE(settings.Var_Number, 1u);
            QCOMPARE(settings.Variables.at(0).Name, QStringLiteral("V"));
        }
    }

    void knownCertificates()
    {
        const QString path =
            write(QStringLiteral("TLS_Known_Cert.xml"),
                  "<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"C\xC3\xA9\" Mnemonic=\"m\"/>"
                  "<row Enable=\"N\" Certificate=\"off\"/><row Certificate=\"no enable\"/>"
                  "<row Enable=\"Y\"/><row Enable=\"Y\" Certificate=\"a&#10;b\"/></TLS_Server_Known_Cert>");
        compiler::TTLS_Bank tls;
        QVERIFY(compiler::Read_Known_Certificates(path, tls));
        QCOMPARE(tls.Known_Cert_Num, 3u);
        QCOMPARE(tls.Known_Cert.at(0).Certificate, QStringLiteral("C\u00E9"));
        QCOMPARE(tls.Known_Cert.at(0).Certificate_Length, 4u);
        QCOMPARE(tls.Known_Cert.at(1).Certificate, QString());
        QCOMPARE(tls.Known_Cert.at(1).Certificate_Length, 1u);
        QCOMPARE(tls.Known_Cert.at(2).Certificate, QStringLiteral("a\nb"));
    }

    void malformedListsFail_data()
    {
        QTest::addColumn<bool>("variables");
        QTest::newRow("variables") << true;
        QTest::newRow("known certificates") << false;
    }

    void malformedListsFail()
    {
        QFETCH(bool, variables);
        const QString path =
            write(QStringLiteral("broken.xml"), "<list><row Enable=\"Y\" Name=\"V\"></list>");
        compiler::TIEC61850 settings;
        QString reason;
        const bool ok = variables
                            ? succeeded(compiler::Read_Variables(path, u'.', settings), reason)
                            : succeeded(compiler::Read_Known_Certificates(path, settings.TLS_Data), reason);
        QVERIFY(!ok);
        QVERIFY(!reason.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectLists)
#include "test_project_lists.moc"
