#include "tables/ui/data_map_window.h"

#include "common/program_info.h"
#include "common/ui/image_button.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/ui/data_map_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using lang::TextId;

namespace {

constexpr int kMargin = 8;

} // namespace

TFDataMap::TFDataMap(const lang::TextTable &texts, Prompts &prompts, QWidget *parent)
    : ConfiguratorDialog(QStringLiteral("FDataMap"), prompts, parent,
                         kFixedFrame | Qt::WindowMinMaxButtonsHint),
      m_texts(texts)
{
    setModal(false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(addTitlePanel(program::kSwCode));

    m_view = new DataMapView(texts, this);
    m_view->setObjectName(QStringLiteral("DataMap"));
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_view);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);

    m_legend = new QLabel(this);
    m_legend->setObjectName(QStringLiteral("L_Legend"));
    m_legend->setWordWrap(true);
    m_legend->setContentsMargins(kMargin, kMargin / 2, kMargin, 0);
    column->addWidget(m_legend);
    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("L_Current"));
    m_current->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    m_current->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_current);

    column->addWidget(addButtonPanel());
    m_close = addPanelButton(QStringLiteral("Btn_Close"), QStringLiteral("close"), kMargin);
    connect(m_close, &QAbstractButton::clicked, this, &QDialog::close);

    connect(m_view, &DataMapView::rowChosen, this, &TFDataMap::rowChosen);
    connect(m_view, &DataMapView::currentByteChanged, m_current, &QLabel::setText);

    const QSize viewSize = m_view->sizeHint();
    resize(viewSize.width() + 2 * kMargin + 20, 600);
}

void TFDataMap::Set_Lang()
{
    setTitleTexts(m_texts[TextId::DataMapTitle], m_texts[TextId::DataMapDescription]);
    m_close->setText(m_texts[TextId::DataMapClose]);
    m_close->setHint(m_texts[TextId::DataMapCloseHint]);
    m_legend->setText(m_texts[TextId::DataMapLegend] + u' ' + m_texts[TextId::DataMapKeys]);
    m_current->setText(m_view->describe(m_view->currentByte()));
}

void TFDataMap::setMap(const tables::variables::DataMap &map)
{
    m_view->setMap(map);
}
