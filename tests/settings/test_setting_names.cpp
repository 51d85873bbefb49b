#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/setting_names.h"

#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

// The table of where the settings window shows each parameter, which every tool names settings by.
class TestSettingNames : public QObject
{
    Q_OBJECT

private slots:
    void everyParameterHasOnePlace();
    void placesFollowThePanels();
    void nameJoinsPanelAndLabel();
};

void TestSettingNames::everyParameterHasOnePlace()
{
    for (int i = 0; i < settings::kParameterCount; ++i) {
        const auto param = settings::Param(i);
        const auto holding = std::ranges::count_if(settings::settingPlaces(),
                                                   [param](const auto &place) { return place.holds(param); });
        QVERIFY2(holding == 1, settings::parameterInfo(param).key);
        // An address's four octets and a flag's one parameter are what the window shows together.
        const settings::SettingPlace &place = settings::settingPlaceOf(param);
        QCOMPARE(place.shape == settings::SettingShape::Flag, settings::isFlag(param));
    }
}

void TestSettingNames::placesFollowThePanels()
{
    const QList<lang::TextId> &panels = settings::settingPanels();
    QCOMPARE(panels.size(), 5);
    qsizetype panel = 0;
    for (const settings::SettingPlace &place : settings::settingPlaces()) {
        while (panel < panels.size() && panels.at(panel) != place.panel)
            ++panel;
        QVERIFY2(panel < panels.size(), settings::parameterInfo(place.first).key);
    }
}

void TestSettingNames::nameJoinsPanelAndLabel()
{
    lang::TextTable texts;
    texts.Init_Default_Texts();
    const settings::SettingPlace &place = settings::settingPlaceOf(settings::Modbus_TCP_Slave_IP3);
    QCOMPARE(settings::settingName(place.panel, place.label, texts), u"Modbus TCP Slave \u203A IP Address"_s);
    texts.replace(int(lang::TextId::SettingName), u"%2 (%1)"_s);
    QCOMPARE(settings::settingName(place.panel, place.label, texts), u"IP Address (Modbus TCP Slave)"_s);
}

QTEST_GUILESS_MAIN(TestSettingNames)
#include "test_setting_names.moc"
