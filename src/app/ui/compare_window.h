#pragma once

#include "common/ui/configurator_dialog.h"
#include "compiler/configuration_diff.h"
#include "lang/language_aware.h"
#include "lang/text_ids.h"

class ImageButton;
class QLabel;
class QPlainTextEdit;

namespace lang {
class TextTable;
}

// Shows, read only, what differs between two configurations: the lines of cx5183-cli diff.
class TFCompare : public ConfiguratorDialog, public LanguageAware
{
    Q_OBJECT

public:
    TFCompare(const QString &swCode, const lang::TextTable &texts, Prompts &prompts, QWidget *parent);

    void Set_Lang() override;
    // What the next showing lists: the changes from configuration nameA to configuration nameB, under
    // the caption direction (two loads of a configuration's history are compared the same way).
    void Set_Comparison(const QString &nameA, const QString &nameB,
                        const compiler::diff::Comparison &comparison,
                        lang::TextId direction = lang::TextId::CompareDirection);

private:
    void showDifferences();

    const lang::TextTable &m_texts;
    QLabel *Label1 = nullptr;
    QLabel *L_Names = nullptr;
    QPlainTextEdit *E_Differences = nullptr;
    ImageButton *Btn_Close = nullptr;
    compiler::diff::Comparison m_comparison;
    lang::TextId m_direction = lang::TextId::CompareDirection;
};
