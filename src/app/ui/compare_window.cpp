/*
 * Lays out the compare dialog from top to bottom: a title panel, a body and a button panel with
 * only Close. The body holds a caption, a "nameA → nameB" line and a read-only fixed-width text
 * box. Set_Comparison stores the comparison and the caption's text id and shows both at once.
 * showDifferences turns the stored comparison into lines through the text table. Set_Lang reruns
 * it with the caption, so a language change also translates the difference lines already on
 * screen.
 */
#include "app/ui/compare_window.h"

#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using lang::TextId;

TFCompare::TFCompare(const QString &swCode, const lang::TextTable &texts, Prompts &prompts, QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FCompare"), prompts, parent, Qt::WindowFlags()), m_texts(texts)
{
    resize(720, 480);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(addTitlePanel(swCode));

    auto *body = new QVBoxLayout;
    // The 16 px sides match the Close row's right margin, so the text box and the button line up.
    body->setContentsMargins(16, 1, 16, 8);
    body->setSpacing(4);
    Label1 = look::makeGreyLabel(this, QStringLiteral("Label1"));
    body->addWidget(Label1);
    L_Names = look::makeGreyLabel(this, QStringLiteral("L_Names"), true);
    body->addWidget(L_Names);
    E_Differences = new QPlainTextEdit(this);
    E_Differences->setObjectName(QStringLiteral("E_Differences"));
    E_Differences->setReadOnly(true);
    // Long values (certificates) stay on their line, so each line is one difference.
    E_Differences->setLineWrapMode(QPlainTextEdit::NoWrap);
    E_Differences->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The text box has stretch 1 here, and the body has stretch 1 in the outer layout, so resizing
    // the window grows only the text box.
    body->addWidget(E_Differences, 1);
    layout->addLayout(body, 1);

    QWidget *buttons = addButtonPanel();
    Btn_Close = addPanelButton(QStringLiteral("Btn_Close"), QStringLiteral("close"), 0);
    connect(Btn_Close, &QAbstractButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 6, 16, 6);
    row->addStretch();
    row->addWidget(Btn_Close);
    layout->addWidget(buttons);
}

void TFCompare::Set_Lang()
{
    setTitleTexts(m_texts[TextId::CompareTitle], m_texts[TextId::CompareDescription]);
    // m_direction keeps the caption chosen by the last Set_Comparison, so a language change
    // translates that caption instead of going back to the default.
    Label1->setText(m_texts[m_direction]);
    Btn_Close->setText(m_texts[TextId::CompareClose]);
    Btn_Close->setHint(m_texts[TextId::CompareCloseHint]);
    showDifferences();
}

void TFCompare::Set_Comparison(const QString &nameA, const QString &nameB,
                               const compiler::diff::Comparison &comparison, TextId direction)
{
    m_direction = direction;
    Label1->setText(m_texts[m_direction]);
    L_Names->setText(nameA + QStringLiteral("  \u2192  ") + nameB);
    m_comparison = comparison;
    showDifferences();
}

void TFCompare::showDifferences()
{
    // When nothing differs, the box shows the CompareEqual message instead of staying empty.
    if (m_comparison.equal()) {
        E_Differences->setPlainText(m_texts[TextId::CompareEqual]);
        return;
    }
    QString lines = compiler::diff::comparisonText(m_comparison, m_texts);
    lines.chop(1); // the last line's break would show as an empty line
    E_Differences->setPlainText(lines);
}
