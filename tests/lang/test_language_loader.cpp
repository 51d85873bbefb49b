#include "lang/language_loader.h"
#include "lang/text_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLanguageLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void appliesChosenLanguage();
    void missingLanguageFallsBackToEnglish();
    void nameLeadingOutsideIsMissing();
    void switchingNeverMixesTwoFiles();
    void unreadableFileKeepsEnglish();

private:
    void writeLanguage(const QString &name, const QByteArray &content);
    // Loads m_languageName as the program does: the name becomes the language applied.
    QString load();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_languageDir;
    QString m_languageName;
    lang::TextTable m_table;
};

void TestLanguageLoader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_languageDir = m_dir->path() + QStringLiteral("/LANGUAGE");
    m_languageName.clear();
    QDir().mkdir(m_languageDir);
}

QString TestLanguageLoader::load()
{
    const lang::LanguageLoad loaded = lang::Load_Language(m_languageDir, m_languageName, m_table);
    m_languageName = loaded.languageName;
    return loaded.unreadable;
}

void TestLanguageLoader::writeLanguage(const QString &name, const QByteArray &content)
{
    QFile file(m_languageDir + u'/' + name + QStringLiteral(".lng"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestLanguageLoader::appliesChosenLanguage()
{
    writeLanguage(QStringLiteral("Deutsch"), "STR0000 = Anfang\n");
    m_languageName = QStringLiteral("Deutsch");
    QVERIFY(load().isEmpty());
    QCOMPARE(m_table.text(0), QStringLiteral("Anfang"));
    QCOMPARE(m_languageName, QStringLiteral("Deutsch"));
    QCOMPARE(m_table.language(), QStringLiteral("Deutsch"));
}

void TestLanguageLoader::missingLanguageFallsBackToEnglish()
{
    m_languageName = QStringLiteral("Klingon");
    load();
    QCOMPARE(m_languageName, QStringLiteral("English"));
    QCOMPARE(m_table.text(0), QStringLiteral("Begin"));

    writeLanguage(QStringLiteral("English"), "STR0000 = Start here\n");
    m_languageName = QStringLiteral("Klingon");
    load();
    QCOMPARE(m_table.text(0), QStringLiteral("Start here"));
}

void TestLanguageLoader::nameLeadingOutsideIsMissing()
{
    QFile outside(m_dir->filePath(QStringLiteral("Outside.lng")));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("STR0000 = outside\n");
    outside.close();
    m_languageName = QStringLiteral("../Outside");
    load();
    QCOMPARE(m_languageName, QStringLiteral("English"));
    QCOMPARE(m_table.text(0), QStringLiteral("Begin"));
}

void TestLanguageLoader::switchingNeverMixesTwoFiles()
{
    writeLanguage(QStringLiteral("A"), "STR0000 = a0\nSTR0001 = a1\n");
    writeLanguage(QStringLiteral("B"), "STR0000 = b0\n");
    m_languageName = QStringLiteral("A");
    load();
    m_languageName = QStringLiteral("B");
    load();
    QCOMPARE(m_table.text(0), QStringLiteral("b0"));
    QCOMPARE(m_table.text(1), QStringLiteral("Step 1"));
    QCOMPARE(m_table.language(), QStringLiteral("B"));
}

void TestLanguageLoader::unreadableFileKeepsEnglish()
{
    // A folder named like a language file exists but cannot be read as one.
    QDir().mkdir(m_languageDir + QStringLiteral("/Broken.lng"));
    m_languageName = QStringLiteral("Broken");
    const QString reason = load();
    // The reason names the file on its first line and says why below it.
    const QString fileLine = QDir::toNativeSeparators(m_languageDir + QStringLiteral("/Broken.lng")) + u'\n';
    QVERIFY2(reason.startsWith(fileLine) && reason.size() > fileLine.size(), qPrintable(reason));
    QCOMPARE(m_table.Text_Count(), 4100);
    QCOMPARE(m_table.text(0), QStringLiteral("Begin"));
    // The table says what it holds: English, whatever was asked for.
    QCOMPARE(m_table.language(), QStringLiteral("English"));
}

QTEST_GUILESS_MAIN(TestLanguageLoader)
#include "test_language_loader.moc"
