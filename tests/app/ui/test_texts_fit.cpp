#include "all_windows.h"
#include "common/program_starter.h"
#include "common/ui/image_button.h"
#include "common/ui/window_look.h"
#include "support/child_processes.h"
#include "support/test_files.h"
#include "update/echo_fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The program's font and each face it falls back to that this machine has: a text must fit in all of
// them.
QStringList installedFaces()
{
    QStringList faces;
    for (const QString &family : look::baseFont().families()) {
        if (QFontDatabase::hasFamily(family))
            faces.append(family);
    }
    return faces;
}

QFont inFace(QFont font, const QString &face)
{
    font.setFamilies({face});
    return font;
}

int advance(const QWidget *control, const QString &face, const QString &text)
{
    return QFontMetrics(inFace(control->font(), face)).horizontalAdvance(text);
}

// The room of a label placed by hand: up to the parent's edge or the first control to its right that
// shares its line, whatever the label's own size (labels take the size of their text).
int roomOfLabel(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (parent->layout() && parent->layout()->indexOf(const_cast<QLabel *>(label)) >= 0)
        return label->contentsRect().width();
    int right = parent->width();
    const QRect line = label->geometry();
    for (const QWidget *sibling : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect place = sibling->geometry();
        if (sibling == label || sibling->isHidden() || sibling->isWindow() || place.left() <= line.left() ||
            place.bottom() < line.top() || place.top() > line.bottom())
            continue;
        right = qMin(right, place.left());
    }
    return right - label->x() - (label->width() - label->contentsRect().width());
}

struct Misfit
{
    QString what;
    int need;
    int room;
};

class Walk
{
public:
    Walk(QWidget *window, const QString &face) : m_window(window), m_face(face) {}

    QList<Misfit> misfits()
    {
        for (QWidget *control : m_window->findChildren<QWidget *>()) {
            if (control->window() != m_window)
                continue;
            if (auto *label = qobject_cast<QLabel *>(control); label && label->wordWrap())
                checkWrapped(label);
            else if (label)
                check(control, label->text(), roomOfLabel(label), Qt::mightBeRichText(label->text()));
            else if (auto *button = qobject_cast<ImageButton *>(control))
                check(control, button->text(), button->captionRect().width());
            else if (auto *tool = qobject_cast<QToolButton *>(control))
                check(control, tool->text(), roomOfToolButton(tool));
            else if (auto *box = qobject_cast<QCheckBox *>(control))
                check(control, box->text(), roomOfCheckBox(box));
            else if (auto *combo = qobject_cast<QComboBox *>(control))
                checkItems(combo);
            else if (auto *tabs = qobject_cast<QTabBar *>(control))
                checkTabs(tabs);
            else if (auto *grid = qobject_cast<QTableWidget *>(control))
                checkHeaders(grid);
        }
        return m_misfits;
    }

private:
    void check(const QWidget *control, const QString &text, int room, bool skip = false)
    {
        if (skip || text.trimmed().isEmpty())
            return;
        const int need = advance(control, m_face, QString(text).remove(u'&'));
        if (need > room) {
            m_misfits.append({QStringLiteral("%1 / %2 \"%3\" in %4")
                                  .arg(m_window->objectName(), control->objectName(), text, m_face),
                              need, room});
        }
    }

    // A label that breaks its text into lines: every line within its width, all lines within its height.
    void checkWrapped(const QLabel *label)
    {
        const QString text = label->text();
        if (text.trimmed().isEmpty() || Qt::mightBeRichText(text))
            return;
        const QRect room = label->contentsRect();
        const QRect need = QFontMetrics(inFace(label->font(), m_face))
                               .boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
        if (need.width() > room.width() || need.height() > room.height()) {
            m_misfits.append({QStringLiteral("%1 / %2 \"%3\" in %4, lines of %5 pixels high")
                                  .arg(m_window->objectName(), label->objectName(), text, m_face)
                                  .arg(need.height()),
                              need.width(), room.width()});
        }
    }

    static int roomOfToolButton(const QToolButton *button)
    {
        return button->width() -
               2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }

    static int roomOfCheckBox(const QCheckBox *box)
    {
        const QStyle *style = box->style();
        return box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    }

    void checkItems(const QComboBox *combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const int room =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        for (int i = 0; i < combo->count(); ++i)
            check(combo, combo->itemText(i), room);
    }

    void checkTabs(const QTabBar *tabs)
    {
        const int margins = 2 * tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs) / 2;
        for (int i = 0; i < tabs->count(); ++i)
            check(tabs, tabs->tabText(i), tabs->tabRect(i).width() - margins);
    }

    void checkHeaders(const QTableWidget *grid)
    {
        const QHeaderView *header = grid->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (const QTableWidgetItem *title = grid->horizontalHeaderItem(c))
                check(header, title->text(), header->sectionSize(c) - margins);
        }
    }

    QWidget *m_window;
    QString m_face;
    QList<Misfit> m_misfits;
};

QStringList misfitsOf(QWidget *window)
{
    QStringList report;
    for (const QString &face : installedFaces()) {
        for (const Misfit &misfit : Walk(window, face).misfits())
            report.append(
                QStringLiteral("%1: needs %2, has %3").arg(misfit.what).arg(misfit.need).arg(misfit.room));
    }
    return report;
}

} // namespace

// Every caption, label, header, item and button text of every shipped language, measured with the
// program's font and its fallbacks against the room its control gives it.
class TestTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextFits_data();
    void everyTextFits();
    void updateStatusLineFits_data();
    void updateStatusLineFits();

private:
    std::unique_ptr<AllWindows> m_all;
    bool m_deviceAnswers = true;
    std::function<void()> m_duringPause;
};

void TestTextsFit::initTestCase()
{
    m_all = std::make_unique<AllWindows>();
    QVERIFY(!installedFaces().isEmpty());
    m_all->app().windows().setEchoFactories(
        [this] { return std::make_unique<test_support::InstantDevice>(m_deviceAnswers ? 1016 : -1); },
        [this] { return std::make_unique<test_support::SteppingClock>(m_duringPause); });
}

void TestTextsFit::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : AllWindows::languages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestTextsFit::everyTextFits()
{
    QFETCH(QString, language);
    m_all->setLanguage(language);
    QStringList report;
    for (QWidget *window : m_all->windows()) {
        window->show(); // the layouts give the controls their sizes
        for (const QString &face : installedFaces()) {
            for (const Misfit &misfit : Walk(window, face).misfits())
                report.append(QStringLiteral("%1: needs %2, has %3")
                                  .arg(misfit.what)
                                  .arg(misfit.need)
                                  .arg(misfit.room));
        }
        window->hide();
    }
    report.removeDuplicates();
    QVERIFY2(report.isEmpty(), qPrintable(u'\n' + report.join(u'\n')));
}

void TestTextsFit::updateStatusLineFits_data()
{
    everyTextFits_data();
}

// The update dialog's status line, measured in every state the dialog puts it in: during the echo check
// to the longest address, after Stop, while the updater runs and after each way it can end (scripts in
// the updater's place).
void TestTextsFit::updateStatusLineFits()
{
    QFETCH(QString, language);
    m_all->setLanguage(language);
    TFBoot &boot = m_all->app().windows().boot();
    auto *update = boot.findChild<ImageButton *>(QStringLiteral("Btn_Update"));
    QStringList report;
    const auto measure = [&] { report.append(misfitsOf(&boot)); };

    boot.show();
    for (int i = 1; i <= 4; ++i)
        boot.findChild<QLineEdit *>(QStringLiteral("E_IP%1").arg(i))->setText(QStringLiteral("255"));
    boot.findChild<QComboBox *>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(2);
    m_deviceAnswers = false;
    m_duringPause = [&] {
        measure();
        QTest::mouseClick(boot.findChild<ImageButton *>(QStringLiteral("Btn_Stop")), Qt::LeftButton);
    };
    QTest::mouseClick(update, Qt::LeftButton);
    m_duringPause = {};
    m_deviceAnswers = true;
    measure();

    const struct
    {
        const char *script;
        std::chrono::milliseconds limit;
        QFileDevice::Permissions permissions;
    } updaters[] = {
        {"sleep 0.3; exit 0", program_starter::kWaitLimit, QFileDevice::ReadOwner | QFileDevice::ExeOwner},
        {"exit 255", program_starter::kWaitLimit, QFileDevice::ReadOwner | QFileDevice::ExeOwner},
        {"kill -KILL $$", program_starter::kWaitLimit, QFileDevice::ReadOwner | QFileDevice::ExeOwner},
        {"sleep 1", std::chrono::milliseconds(0), QFileDevice::ReadOwner | QFileDevice::ExeOwner},
        {"exit 0", program_starter::kWaitLimit, QFileDevice::ReadOwner},
    };
    for (const auto &updater : updaters) {
        QFile::remove(boot.updaterPath());
        QVERIFY(
            test_support::writeAll(boot.updaterPath(), QByteArray("#!/bin/sh\n") + updater.script + '\n'));
        QVERIFY(QFile::setPermissions(boot.updaterPath(), updater.permissions | QFileDevice::WriteOwner));
        boot.setUpdaterWaitLimit(updater.limit);
        // Runs while the dialog waits for the updater: the window keeps repainting then.
        QTimer::singleShot(0, &boot, measure);
        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(m_all->prompts().takeShown().size(), 1);
        measure();
    }
    test_support::awaitLeftoverChildren();
    boot.setUpdaterWaitLimit(program_starter::kWaitLimit);
    boot.hide();
    report.removeDuplicates();
    QVERIFY2(report.isEmpty(), qPrintable(u'\n' + report.join(u'\n')));
}

QTEST_MAIN(TestTextsFit)
#include "test_texts_fit.moc"
