#include "app/commissioning_report.h"
#include "app/report/report_files.h"
#include "app/report/report_pages.h"
#include "lang/language_loader.h"
#include "lang/language_locale.h"
#include "lang/text_table.h"
#include "largest_configuration.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headingsKeepTheirWords_data();
    void headingsKeepTheirWords();
    void cutHeadingIsFound_data();
    void cutHeadingIsFound();

private:
    QTemporaryDir m_dir;
};

void TestReportPages::initTestCase()
{
    writeLargestConfiguration(m_dir.path());
}

void TestReportPages::headingsKeepTheirWords_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"English", "Italiano", "Deutsch"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The report's tables laid out on A4 as the PDF prints them, in every shipped language.
void TestReportPages::headingsKeepTheirWords()
{
    QFETCH(QString, language);
    lang::TextTable texts;
    QVERIFY(lang::Load_Language(QStringLiteral(CX_LANGUAGES_DIR), language, texts).unreadable.isEmpty());
    report::ReportInput input;
    input.confDir = m_dir.path();
    input.confName = QStringLiteral("largest");
    input.now = QDateTime(QDate(2026, 12, 13), QTime(18, 30));
    input.locale = lang::localeOfLanguage(language);
    const common::Expected<report::CommissioningReport> built = report::buildReport(input, texts);
    QVERIFY2(built, qPrintable(built.error()));

    QByteArray pdf;
    QBuffer buffer(&pdf);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    const report::ReportPages pages(*built, writer);
    QVERIFY(pages.pageCount() >= 2);
    const QStringList broken = report::brokenHeadingWords(pages.document());
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));

    // The map is drawn, not pasted in: the PDF holds no picture at all.
    QVERIFY(!report::pdfOf(*built).contains("/Subtype /Image"));
}

void TestReportPages::cutHeadingIsFound_data()
{
    QTest::addColumn<QString>("cell"); // "th" or "td"
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("width"); // of the page, in pixels
    QTest::addColumn<bool>("cut");
    QTest::newRow("room for the word")
        << QStringLiteral("th") << QStringLiteral("Conversione") << 600 << false;
    QTest::newRow("no room for the word")
        << QStringLiteral("th") << QStringLiteral("Conversione") << 40 << true;
    QTest::newRow("broken at its blanks")
        << QStringLiteral("th") << QStringLiteral("Swap word swap word") << 60 << false;
    QTest::newRow("no heading") << QStringLiteral("td") << QStringLiteral("Conversione") << 40 << false;
}

// The finder itself, on a cell squeezed into a narrow page: it must see the cut a reader would.
void TestReportPages::cutHeadingIsFound()
{
    QFETCH(QString, cell);
    QFETCH(QString, words);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QTextDocument document;
    document.setHtml(
        QStringLiteral("<table border=\"1\" cellspacing=\"0\"><tr><%1>%2</%1><td>x</td></tr></table>")
            .arg(cell, words));
    document.setTextWidth(width);
    document.pageCount();
    const QStringList broken = report::brokenHeadingWords(document);
    QVERIFY2(broken.isEmpty() != cut, qPrintable(broken.join(QStringLiteral(", "))));
    for (const QString &word : broken)
        QCOMPARE(QString(word).remove(u'|'), words);
}

QTEST_MAIN(TestReportPages)
#include "test_report_pages.moc"
