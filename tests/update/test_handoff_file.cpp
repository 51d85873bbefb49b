#include "app/workspace.h"
#include "expected_reason.h"
#include "update/handoff_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestHandoffFile : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheExpectedDocument_data();
    void matchesTheExpectedDocument();
    void savedBesideTheProgram();
    void failedSaveKeepsTheOldFile();
};

void TestHandoffFile::matchesTheExpectedDocument_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("readBack");
    for (int option = 0; option < 3; ++option) {
        for (bool readBack : {true, false}) {
            const QByteArray name =
                QStringLiteral("handoff_option%1_%2.xml")
                    .arg(option)
                    .arg(readBack ? QStringLiteral("readback") : QStringLiteral("no_readback"))
                    .toLatin1();
            QTest::newRow(name.constData()) << option << readBack;
        }
    }
}

void TestHandoffFile::matchesTheExpectedDocument()
{
    QFETCH(int, option);
    QFETCH(bool, readBack);
    Workspace workspace;
    workspace.setProgramDir(QStringLiteral("/opt/cx"));
    workspace.Conf_Dir = workspace.Projects_Dir + QStringLiteral("/Plant A");
    QFile expected(QStringLiteral(CX_TEST_DATA_DIR "/update/") +
                   QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const update::HandoffRequest request{QStringLiteral("127.0.0.1"), option, readBack};
    QCOMPARE(update::Compile_XML_Parameter_New_Boot(
                 update::HandoffFiles::of(workspace.Master_Dir, workspace.Conf_Dir), request),
             expected.readAll());
}

void TestHandoffFile::savedBesideTheProgram()
{
    QTemporaryDir dir;
    Workspace workspace;
    workspace.setProgramDir(dir.path());
    QString reason;
    QVERIFY(
        succeeded(update::writeHandoffFile(workspace.Program_Dir,
                                           update::HandoffFiles::of(workspace.Master_Dir, workspace.Conf_Dir),
                                           {QStringLiteral("127.0.0.1"), 2, true}),
                  reason));
    QFile file(dir.filePath(QStringLiteral("Ethernet_Update.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<Ethernet_Update><Version>1000</Version>"));
}

void TestHandoffFile::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    Workspace workspace;
    workspace.setProgramDir(dir.path());
    const QString path = dir.filePath(QStringLiteral("Ethernet_Update.xml"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile::setPermissions(path, QFile::ReadOwner);
    QString reason;
    QVERIFY(!succeeded(
        update::writeHandoffFile(workspace.Program_Dir,
                                 update::HandoffFiles::of(workspace.Master_Dir, workspace.Conf_Dir),
                                 {QStringLiteral("127.0.0.1"), 0, true}),
        reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestHandoffFile)
#include "test_handoff_file.moc"
