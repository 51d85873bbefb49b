#pragma once

#include "common/ui/configurator_dialog.h"
#include "lang/language_aware.h"
#include "tables/data_map.h"

class DataMapView;
class ImageButton;
class QLabel;

namespace lang {
class TextTable;
}

// The map of the data array beside the variables editor: it shows the editor's grid as it is now,
// saved or not, and the editor hands it every edit. A click on a cell selects that row in the editor.
class TFDataMap : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFDataMap(const lang::TextTable &texts, Prompts &prompts, QWidget *parent);

    void Set_Lang() override;
    void setMap(const tables::variables::DataMap &map);

    DataMapView *view() const { return m_view; }

signals:
    void rowChosen(int row);

private:
    const lang::TextTable &m_texts;
    DataMapView *m_view = nullptr;
    QLabel *m_legend = nullptr;
    QLabel *m_current = nullptr;
    ImageButton *m_close = nullptr;
};
