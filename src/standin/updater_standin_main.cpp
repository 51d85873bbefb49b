// A stand-in for the maker's updater, for machines without it. It reads Ethernet_Update.xml from its
// own folder as the updater would, checks it, and shows what would be loaded where. It sends nothing
// to any device. Exit status 0 when the hand-off is sound, 1 otherwise; the verdict is also written to
// Ethernet_Update.log beside it.
//
// For tests, which drive the Configurator against a real updater process, the environment changes what
// it does: CX5183_STANDIN_CLOSE_AFTER_MS closes the window by itself, CX5183_STANDIN_EXIT_CODE is the
// exit status instead of the verdict's, CX5183_STANDIN_LOG_LINE is a last line written to the log after
// the verdict, and CX5183_STANDIN_NO_LOG (any value) writes no log at all.

#include "common/safe_save.h"
#include "standin/handoff_check.h"
#include "standin/updater_standin_report.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void writeLog(const QString &folder, const QString &verdict)
{
    if (qEnvironmentVariableIsSet("CX5183_STANDIN_NO_LOG"))
        return;
    QByteArray content = verdict.toUtf8() + '\n';
    if (qEnvironmentVariableIsSet("CX5183_STANDIN_LOG_LINE"))
        content += qgetenv("CX5183_STANDIN_LOG_LINE") + '\n';
    // Best effort: the window shows the verdict whether or not the log can be written.
    (void)common::saveFileSafely(folder + QStringLiteral("/Ethernet_Update.log"), content);
}

int exitCode(bool sound)
{
    bool ok = false;
    const int chosen = qEnvironmentVariableIntValue("CX5183_STANDIN_EXIT_CODE", &ok);
    if (ok)
        return chosen;
    return sound ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    // A verdict from an earlier run must not outlive this one, whatever stops it before the end.
    writeLog(folder, QStringLiteral("REFUSED: the check did not finish"));
    const standin::HandoffCheck check =
        standin::checkHandoffFile(folder + QStringLiteral("/Ethernet_Update.xml"));
    writeLog(folder, check.sound ? QStringLiteral("OK") : QStringLiteral("REFUSED: ") + check.reason);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ethernet Update (stand-in)"));
    auto *layout = new QVBoxLayout(&window);
    auto *notice =
        new QLabel(QStringLiteral("<b>This is a stand-in for the maker's updater.</b> It checks the hand-off "
                                  "and shows what would be loaded where; it sends nothing to any device."));
    notice->setWordWrap(true);
    layout->addWidget(notice);
    auto *report = new QPlainTextEdit(standin::describeHandoff(check));
    report->setReadOnly(true);
    report->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(report, 1);
    auto *close = new QPushButton(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    window.resize(640, 480);
    window.show();

    bool ok = false;
    const int closeAfter = qEnvironmentVariableIntValue("CX5183_STANDIN_CLOSE_AFTER_MS", &ok);
    if (ok)
        QTimer::singleShot(closeAfter, &window, &QWidget::close);
    application.exec();
    return exitCode(check.sound);
}
