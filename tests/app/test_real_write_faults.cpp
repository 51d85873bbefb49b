// Every writer against a real full disk, beside the seam of the safe save: each write runs in a child
// process whose writes fail as a full disk fails them, by a file-size limit (EFBIG) or, as root, on a
// tmpfs filled to the brim in a private mount namespace (ENOSPC). The earlier file must stay byte for
// byte, no temporary may stay beside it, and the message must name the file and the system's reason.
#include "app/settings_file.h"
#include "app/workspace.h"
#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "compiler/compiler_test_support.h"
#include "lang/text_table.h"
#include "settings/ui/pargen_window.h"
#include "support/answering_prompts.h"
#include "tables/ui/certificates_editor.h"
#include "tables/ui/variables_editor.h"
#include "update/handoff_file.h"
#include "update/load_history.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Placed in the arguments where the child finds the staged folder: the folder itself under a file-size
// limit, its copy on the full tmpfs otherwise.
const QString kRoot = u"{root}"_s;
// The child's own writes stop after this many bytes; every file of the cases is larger.
constexpr rlim_t kFileSizeLimit = 64;
// The exit status of the tmpfs script when it may not mount: the case is skipped, not failed.
constexpr int kMountRefused = 77;

// One row as the export writes it.
const QByteArray kCsv =
    "Enable,Name,Type,Length,ReadOnly,Position,StartBit,Conversion,MultiplicationFactor,Swap,"
    "SwapWord,Mnemonic\r\nY,Flow,Int,2,N,10,,None,None,N,N,\r\n";

enum class Condition { FileSizeLimit, FullTmpfs };

struct Outcome
{
    int exitCode = -1;
    QString said; // what the child printed and showed, standard output and error together
};

// The project of the cases: the worked example, earlier banks, reports and a CSV to import, and the
// program's settings and hand-off file beside it.
void stage(const QString &root)
{
    const QString project = root + u"/project"_s;
    compiler_test::copyProject(u"worked_example"_s, project);
    QDir().mkpath(project + u"/bin"_s);
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    write(project + u"/bin/bank1.bin"_s, QByteArray(2048, 'A'));
    write(project + u"/bin/bank2.bin"_s, "an earlier bank 2");
    write(root + u"/report.pdf"_s, "an earlier PDF report");
    write(root + u"/report.html"_s, "an earlier HTML report");
    write(root + u"/list.csv"_s, "an earlier CSV export");
    write(root + u"/import.csv"_s, kCsv);
    write(root + u"/Morvex.xml"_s, "<Conf_Settings><lastproj><projectname>kept</projectname></lastproj>"
                                   "</Conf_Settings>");
    write(root + u"/Ethernet_Update.xml"_s, "an earlier hand-off");
}

// Every file below root with its bytes, the temporaries of a failed save included.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return files;
}

QStringList withRoot(const QStringList &arguments, const QString &root)
{
    QStringList replaced;
    for (const QString &argument : arguments)
        replaced.append(QString(argument).replace(kRoot, root));
    return replaced;
}

Outcome finished(QProcess &process)
{
    if (!process.waitForFinished(120000))
        qWarning("the child did not finish");
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {exitCode, QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

Outcome runUnderFileSizeLimit(const QString &program, const QStringList &arguments, const QString &root)
{
    QProcess process;
    process.setChildProcessModifier([] {
        // Ignored, the signal leaves the failing write to return EFBIG, as a full disk returns ENOSPC.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(program, withRoot(arguments, root));
    return finished(process);
}

// The tmpfs lives only in the child's mount namespace: the staged files are copied onto it, it is
// filled, the child runs, and what the tmpfs holds afterwards is copied out to be looked at.
Outcome runOnFullTmpfs(const QString &program, const QStringList &arguments, const QString &staged,
                       const QString &mountPoint, const QString &result)
{
    const QString script = u"mount -t tmpfs -o size=256k none \"$MNT\" || exit %1\n"
                           u"cp -a \"$STAGE\"/. \"$MNT\"/ || exit 1\n"
                           u"dd if=/dev/zero of=\"$MNT/.fill\" bs=4k 2>/dev/null\n"
                           u"\"$@\"\n"
                           u"status=$?\n"
                           u"rm -f \"$MNT/.fill\"\n"
                           u"cp -a \"$MNT\"/. \"$OUT\"/\n"
                           u"exit $status\n"_s.arg(kMountRefused);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"MNT"_s, mountPoint);
    environment.insert(u"STAGE"_s, staged);
    environment.insert(u"OUT"_s, result);
    process.setProcessEnvironment(environment);
    process.start(u"unshare"_s, QStringList{u"-m"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, program} +
                                    withRoot(arguments, mountPoint));
    return finished(process);
}

QString cli()
{
    return QStringLiteral(CX_CLI_EXECUTABLE);
}

// The windows and writers that run inside this test program, as a child: each writes once into the
// staged folder and prints what its message boxes said.
QString inProcessWrite(const QString &what, const QString &root)
{
    lang::TextTable texts;
    texts.Init_Default_Texts();
    Workspace workspace;
    workspace.setProgramDir(root);
    workspace.SW_Code = program::kSwCode;
    workspace.Conf_Dir = root + u"/project"_s;
    workspace.Set_Files();
    AnsweringPrompts prompts;
    const auto clickOk = [&prompts](QWidget &window) {
        window.show();
        prompts.takeShown(); // whatever opening it said
        // Yes to any question before the save: the write itself is the subject here.
        for (int question = 0; question < 3; ++question)
            prompts.answerNextQuestion(true);
        window.findChild<ImageButton *>(u"Btn_OK"_s)->click();
    };
    if (what == u"settings") {
        TFParGen window(workspace, texts, prompts, nullptr);
        window.Set_Lang();
        window.show();
        // The worked example leaves the poll time to the compiler's default; the window asks for one.
        window.findChild<QLineEdit *>(u"E_NTP_Poll_Time"_s)->setText(u"60"_s);
        clickOk(window);
    } else if (what == u"variables") {
        TFIEC61850_Variables window(workspace, workspace, workspace.Row_Clipboard, texts, prompts, nullptr);
        window.Set_Lang();
        clickOk(window);
    } else if (what == u"certificates") {
        TFTLS_Server_Known_Cert window(workspace, workspace, workspace.Row_Clipboard, texts, prompts,
                                       nullptr);
        window.Set_Lang();
        clickOk(window);
    } else if (what == u"settings file") {
        if (const common::Expected<void> saved = settings_file::Save_Setting(workspace); !saved)
            return settings_file::path(workspace) + u": "_s + saved.error();
    } else if (what == u"hand-off") {
        const update::HandoffFiles files = update::HandoffFiles::of(root, workspace.Conf_Dir);
        if (const common::Expected<void> saved =
                update::writeHandoffFile(root, files, {u"10.0.0.1"_s, 2, true});
            !saved)
            return update::handoffFilePath(root) + u": "_s + saved.error();
    } else if (what == u"load record") {
        const update::history::LoadRequest request{
            u"10.0.0.1"_s, 1, true, u"first load"_s, "<hand-off/>", QDateTime::currentDateTimeUtc()};
        const auto recorded = update::history::recordLoad(workspace.Conf_Dir, request);
        if (const auto *failure = std::get_if<update::history::WriteFailure>(&recorded))
            return failure->file + u": "_s + failure->reason;
    }
    QStringList shown;
    for (const AnsweringPrompts::Shown &box : prompts.takeShown())
        shown.append(box.text);
    return shown.join(u'\n');
}

} // namespace

class TestRealWriteFaults : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();
};

void TestRealWriteFaults::failedWriteKeepsTheEarlierFile_data()
{
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<bool>("inProcess"); // a window or writer of this program, else cx5183-cli
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // the file the write replaces, below the staged folder

    const QString project = kRoot + u"/project"_s;
    const struct
    {
        const char *name;
        bool inProcess;
        QStringList arguments;
        const char *file;
    } cases[] = {
        {"compile", false, {u"compile"_s, project}, "project/bin/bank1.bin"},
        {"CSV import",
         false,
         {u"variables"_s, u"import"_s, project, kRoot + u"/import.csv"_s},
         "project/IEC61850_Variables.xml"},
        {"CSV export", false, {u"variables"_s, u"export"_s, project, kRoot + u"/list.csv"_s}, "list.csv"},
        {"PDF report", false, {u"report"_s, project, u"-o"_s, kRoot + u"/report.pdf"_s}, "report.pdf"},
        {"HTML report", false, {u"report"_s, project, u"-o"_s, kRoot + u"/report.html"_s}, "report.html"},
        {"settings window", true, {u"settings"_s}, "project/ParGen.xml"},
        {"variables editor", true, {u"variables"_s}, "project/IEC61850_Variables.xml"},
        {"certificates editor", true, {u"certificates"_s}, "project/TLS_Known_Cert.xml"},
        {"program settings", true, {u"settings file"_s}, "Morvex.xml"},
        {"hand-off file", true, {u"hand-off"_s}, "Ethernet_Update.xml"},
        // A new load folder, not a replaced file: nothing of it may stay.
        {"load record", true, {u"load record"_s}, "project/history/ParGen.xml"},
    };
    for (const Condition condition : {Condition::FileSizeLimit, Condition::FullTmpfs}) {
        const char *on = condition == Condition::FileSizeLimit ? "file-size limit" : "full tmpfs";
        for (const auto &one : cases)
            QTest::addRow("%s, %s", one.name, on)
                << condition << one.inProcess << one.arguments << QString::fromLatin1(one.file);
    }
}

void TestRealWriteFaults::failedWriteKeepsTheEarlierFile()
{
    QFETCH(Condition, condition);
    QFETCH(bool, inProcess);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    if (condition == Condition::FullTmpfs && geteuid() != 0)
        QSKIP("mounting a tmpfs needs root");

    QTemporaryDir dir;
    const QString staged = dir.filePath(u"staged"_s);
    QVERIFY(QDir().mkpath(staged));
    stage(staged);
    const QMap<QString, QByteArray> before = snapshot(staged);

    const QString program = inProcess ? QCoreApplication::applicationFilePath() : cli();
    if (inProcess)
        arguments = QStringList{u"--write-child"_s, arguments.first(), kRoot};
    Outcome outcome;
    QString after = staged;
    QString reason;
    if (condition == Condition::FileSizeLimit) {
        outcome = runUnderFileSizeLimit(program, arguments, staged);
        reason = u"File too large"_s;
    } else {
        const QString mountPoint = dir.filePath(u"tmpfs"_s);
        after = dir.filePath(u"after"_s);
        QVERIFY(QDir().mkpath(mountPoint) && QDir().mkpath(after));
        outcome = runOnFullTmpfs(program, arguments, staged, mountPoint, after);
        if (outcome.exitCode == kMountRefused)
            QSKIP(qPrintable(u"a tmpfs cannot be mounted here: "_s + outcome.said.trimmed()));
        reason = u"No space left on device"_s;
    }

    QVERIFY2(outcome.said.contains(reason), qPrintable(outcome.said));
    QVERIFY2(outcome.said.contains(QFileInfo(file).fileName()), qPrintable(outcome.said));
    if (!inProcess)
        QVERIFY2(outcome.exitCode != 0, qPrintable(outcome.said));
    // Byte for byte, the earlier file and every other one; and nothing new, no temporary.
    QCOMPARE(snapshot(after), before);
}

int main(int argc, char **argv)
{
    // As a child: one write, what it said on the standard output, and no test.
    if (argc == 4 && qstrcmp(argv[1], "--write-child") == 0) {
        QApplication app(argc, argv);
        const QString said = inProcessWrite(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));
        QTextStream(stdout) << said << '\n';
        return said.isEmpty() ? 0 : 1;
    }
    QApplication app(argc, argv);
    TestRealWriteFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_real_write_faults.moc"
