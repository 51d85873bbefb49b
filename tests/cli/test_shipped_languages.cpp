/*
 * Checks the language files and flag bitmaps that ship in CX_LANGUAGES_DIR. textsOf decodes and
 * parses a file with the lang library and collects the text it sets for each index. The tests
 * compare these against lang::defaultText, where an index whose default is a single blank is
 * treated as unused. They also run "lang check" through the command-line tool. addLanguageRows
 * supplies the same three files to each data-driven test.
 */
#include "cli/cli_runner.h"
#include "lang/lang_file.h"
#include "lang/text_table.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QTest>

namespace {

QString shippedFile(const QString &name)
{
    return QStringLiteral(CX_LANGUAGES_DIR) + u'/' + name;
}

// The texts a language file sets, by index.
QHash<int, QString> textsOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty hash, so everyEnglishEntryIsSet then reports every used
    // index as missing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<int, QString> texts;
    for (const lang::LangLine &line :
         lang::parseLangLines(lang::decodeLangFile(file.readAll()), lang::TextTable::kSize)) {
        // Only lines that set a text are kept; if a later line sets the same index, QHash::insert
        // replaces the earlier text.
        if (line.outcome == lang::LangLine::Outcome::Sets)
            texts.insert(line.index, line.text);
    }
    return texts;
}

bool isUsed(int index)
{
    // An entry whose default text is exactly one blank is unused.
    return lang::defaultText(index) != QLatin1String(" ");
}

} // namespace

// The language files and flags that ship with the program.
class TestShippedLanguages : public QObject
{
    Q_OBJECT

private slots:
    void checkFindsNothingWrong_data() { addLanguageRows(); }
    void checkFindsNothingWrong();
    void everyEnglishEntryIsSet_data() { addLanguageRows(); }
    void everyEnglishEntryIsSet();
    void blanksThatJoinMessagesStay_data() { addLanguageRows(); }
    void blanksThatJoinMessagesStay();
    void englishIsTheTemplate();
    void flagsAreFortyEightSquare_data();
    void flagsAreFortyEightSquare();

private:
    void addLanguageRows();
};

void TestShippedLanguages::addLanguageRows()
{
    QTest::addColumn<QString>("file");
    for (const char *name : {"Italiano.lng", "Deutsch.lng", "English.lng"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestShippedLanguages::checkFindsNothingWrong()
{
    QFETCH(QString, file);
    // A clean file makes the check print nothing at all and exit with 0.
    const CliRun run = runCli({QStringLiteral("lang"), QStringLiteral("check"), shippedFile(file)});
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

void TestShippedLanguages::everyEnglishEntryIsSet()
{
    QFETCH(QString, file);
    const QHash<int, QString> texts = textsOf(shippedFile(file));
    QStringList missing;
    for (int index = 0; index < lang::TextTable::kSize; ++index) {
        // A text made only of whitespace counts as not set.
        if (isUsed(index) && texts.value(index).trimmed().isEmpty())
            missing.append(QString::number(index));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not set: ") + missing.join(u' ')));
    // The opposite direction: no file may set an index that is unused.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QVERIFY2(isUsed(it.key()), qPrintable(QStringLiteral("sets unused entry %1").arg(it.key())));
}

void TestShippedLanguages::blanksThatJoinMessagesStay()
{
    QFETCH(QString, file);
    const QHash<int, QString> texts = textsOf(shippedFile(file));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QString english = lang::defaultText(it.key());
        const QString &text = it.value();
        // Edge blanks join messages together; for example, if the default is " of ", the
        // translation must also start and end with a blank.
        if (english.startsWith(u' '))
            QVERIFY2(text.startsWith(u' '),
                     qPrintable(QStringLiteral("entry %1 lost its leading blank").arg(it.key())));
        if (english.endsWith(u' '))
            QVERIFY2(text.endsWith(u' '),
                     qPrintable(QStringLiteral("entry %1 lost its trailing blank").arg(it.key())));
    }
}

void TestShippedLanguages::englishIsTheTemplate()
{
    const QHash<int, QString> texts = textsOf(shippedFile(QStringLiteral("English.lng")));
    // English.lng must match the built-in defaults exactly.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QCOMPARE(it.value(), lang::defaultText(it.key()));
}

void TestShippedLanguages::flagsAreFortyEightSquare_data()
{
    QTest::addColumn<QString>("file");
    for (const char *name : {"Italiano.bmp", "Deutsch.bmp", "English.bmp", "DefaultFlag.bmp"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestShippedLanguages::flagsAreFortyEightSquare()
{
    QFETCH(QString, file);
    QImage flag;
    QVERIFY(flag.load(shippedFile(file), "BMP"));
    QCOMPARE(flag.size(), QSize(48, 48));
}

QTEST_MAIN(TestShippedLanguages)
#include "test_shipped_languages.moc"
