#include "app/report/report_pages.h"

#include "app/report/map_text_object.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace report {

namespace {

// The page in millimetres: the text between the header and the footer, both inside the margins.
constexpr qreal kSide = 18;
constexpr qreal kTop = 22;
constexpr qreal kBottom = 20;
constexpr qreal kMarkGap = 3; // between a mark's text and its rule
constexpr qreal kRule = 0.2;  // the width of every line

qreal toDevice(qreal millimetres, const QPaintDevice &device)
{
    return millimetres / 25.4 * device.logicalDpiX();
}

QList<QTextTable *> tablesOf(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        tables += tablesOf(child);
    }
    return tables;
}

QList<QTextBlock> blocksOf(const QTextTableCell &cell)
{
    QList<QTextBlock> blocks;
    const QTextBlock last = cell.lastCursorPosition().block();
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    return blocks;
}

bool isHeading(const QTextTableCell &cell)
{
    if (cell.columnSpan() != 1)
        return false;
    bool text = false;
    for (const QTextBlock &block : blocksOf(cell)) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().text().trimmed().isEmpty())
                continue;
            if (fragment.fragment().charFormat().fontWeight() < QFont::DemiBold)
                return false;
            text = true;
        }
    }
    return text;
}

// The words a line break of the block cuts, the cut marked with "|".
QStringList brokenWords(const QTextBlock &block)
{
    QStringList broken;
    const QTextLayout *layout = block.layout();
    const QString text = block.text();
    for (int line = 1; layout && line < layout->lineCount(); ++line) {
        const int cut = layout->lineAt(line).textStart();
        if (cut <= 0 || cut >= text.size() || !text.at(cut - 1).isLetterOrNumber() ||
            !text.at(cut).isLetterOrNumber())
            continue;
        int start = cut;
        while (start > 0 && text.at(start - 1).isLetterOrNumber())
            --start;
        int end = cut;
        while (end < text.size() && text.at(end).isLetterOrNumber())
            ++end;
        broken.append(text.mid(start, cut - start) + u'|' + text.mid(cut, end - cut));
    }
    return broken;
}

struct HeadingCut
{
    QTextTable *table;
    int column;
};

// Calls visit(table, column, words the lines cut) for each heading cell of the document's tables.
template <typename Visit> void forEachHeadingCell(const QTextDocument &document, Visit visit)
{
    for (QTextTable *table : tablesOf(document.rootFrame())) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() != row || cell.column() != column || !isHeading(cell))
                    continue;
                QStringList broken;
                for (const QTextBlock &block : blocksOf(cell))
                    broken += brokenWords(block);
                visit(table, column, broken);
            }
        }
    }
}

QList<HeadingCut> cutHeadings(const QTextDocument &document)
{
    QList<HeadingCut> cuts;
    forEachHeadingCell(document, [&cuts](QTextTable *table, int column, const QStringList &broken) {
        if (!broken.isEmpty())
            cuts.append({table, column});
    });
    return cuts;
}

// The width of the widest word of the column's headings, on the device the document is laid out on.
qreal widestHeadingWord(QTextTable &table, int column, const QPaintDevice *device)
{
    qreal widest = 0;
    for (int row = 0; row < table.rows(); ++row) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.column() != column || !isHeading(cell))
            continue;
        for (const QTextBlock &block : blocksOf(cell)) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QFontMetricsF metrics(fragment.fragment().charFormat().font(), device);
                for (const QString &word : fragment.fragment().text().split(u' ', Qt::SkipEmptyParts))
                    widest = std::max(widest, metrics.horizontalAdvance(word));
            }
        }
    }
    return widest;
}

// One thin black rule between two cells and around the table, whatever the page's styles say: the
// HTML importer draws each cell's frame apart from the table's, two lines where a reader wants one.
void drawThinRules(QTextDocument &document, qreal width)
{
    // One edit: the document is laid out again once, not at every cell.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (QTextTable *table : tablesOf(document.rootFrame())) {
        QTextTableFormat format = table->format();
        format.setBorderCollapse(true);
        format.setBorder(width);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(Qt::black);
        format.setCellSpacing(0);
        table->setFormat(format);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBorder(width);
                cellFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                cellFormat.setBorderBrush(Qt::black);
                cell.setFormat(cellFormat);
            }
        }
    }
    edit.endEditBlock();
}

// Widens each column whose heading a line cuts inside a word to that heading's widest word, as a share
// of the table's width, and lays the document out again until no heading is cut or nothing more helps.
void keepHeadingWordsWhole(QTextDocument &document, const QPaintDevice *device)
{
    QHash<QPair<QTextTable *, int>, qreal> widened;
    for (int pass = 0; pass < 12; ++pass) {
        document.pageCount(); // lays it out
        const QList<HeadingCut> cuts = cutHeadings(document);
        if (cuts.isEmpty())
            return;
        QTextCursor edit(&document);
        edit.beginEditBlock();
        for (const HeadingCut &cut : cuts) {
            QTextTableFormat format = cut.table->format();
            QList<QTextLength> widths = format.columnWidthConstraints();
            widths.resize(cut.table->columns());
            // Room for the padding on both sides, and a little more at each pass that was not enough.
            qreal &extra = widened[{cut.table, cut.column}];
            extra += 2 * format.cellPadding() + format.border() + 4;
            const qreal tableWidth = document.pageSize().width() - 2 * document.documentMargin();
            const qreal wanted = widestHeadingWord(*cut.table, cut.column, device) + extra;
            widths[cut.column] = QTextLength(QTextLength::PercentageLength, 100 * wanted / tableWidth);
            format.setColumnWidthConstraints(widths);
            cut.table->setFormat(format);
        }
        edit.endEditBlock();
    }
}

// The record to sign closes the report: when a page would end inside its table, the record starts on
// a page of its own, heading and all, so that the signature stands on the page it vouches for.
// The top and bottom of a row's text in the document; an empty range for a row without any.
std::pair<qreal, qreal> rowExtent(const QTextTable &table, int row, QAbstractTextDocumentLayout &layout)
{
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row || cell.column() != column)
            continue; // a cell spanning into this row or column is counted where it starts
        for (const QTextBlock &block : blocksOf(cell)) {
            const QRectF place = layout.blockBoundingRect(block);
            top = std::min(top, place.top());
            bottom = std::max(bottom, place.bottom());
        }
    }
    return {top, bottom};
}

// A row that a page's end would cut starts on the next page instead. The layout cuts a cell between two
// of its lines, and the cut half, though clipped from sight, stays in the PDF's text, where a reader (or
// a search) finds it among the next page's header. A row higher than a page is left to be cut.
void keepRowsWhole(QTextDocument &document)
{
    const qreal page = document.pageSize().height();
    QAbstractTextDocumentLayout &layout = *document.documentLayout();
    for (QTextTable *table : tablesOf(document.rootFrame())) {
        for (int row = 0; row < table->rows(); ++row) {
            const auto [top, bottom] = rowExtent(*table, row, layout);
            if (bottom <= top || bottom - top > page || int(top / page) == int((bottom - 1) / page))
                continue;
            const qreal push = (std::floor(top / page) + 1) * page - top;
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                format.setTopPadding(format.topPadding() + push);
                cell.setFormat(format);
            }
        }
    }
}

void keepRecordOnOnePage(QTextDocument &document)
{
    const QList<QTextTable *> tables = tablesOf(document.rootFrame());
    if (tables.isEmpty())
        return;
    QTextTable *record = tables.last();
    const QRectF place = document.documentLayout()->frameBoundingRect(record);
    const qreal page = document.pageSize().height();
    if (int(place.top() / page) == int((place.bottom() - 1) / page) || place.height() > page)
        return;
    // The block that ends where the table's frame begins, or the last one before it that holds text.
    QTextBlock block = document.findBlock(record->firstPosition() - 1);
    while (block.isValid() && block.text().trimmed().isEmpty())
        block = block.previous();
    if (!block.isValid())
        return;
    QTextCursor heading(block);
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    heading.mergeBlockFormat(format);
}

} // namespace

QStringList brokenHeadingWords(const QTextDocument &document)
{
    QStringList words;
    forEachHeadingCell(document, [&words](QTextTable *, int, const QStringList &broken) { words += broken; });
    return words;
}

struct ReportPages::Parts
{
    QPagedPaintDevice &device;
    PageMarks marks;
    MapTextObject map; // before the document, whose layout draws with it
    QTextDocument document;
    QRectF body; // where the text goes on each page, in the device's units

    Parts(const CommissioningReport &report, QPagedPaintDevice &target)
        : device(target), marks(report.marks), map(tables::variables::DataMap(report.placements))
    {}
};

ReportPages::ReportPages(const CommissioningReport &report, QPagedPaintDevice &device)
    : m_parts(std::make_unique<Parts>(report, device))
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    const QRectF page = device.pageLayout().fullRectPixels(device.logicalDpiX());
    m_parts->body =
        QRectF(toDevice(kSide, device), toDevice(kTop, device), page.width() - 2 * toDevice(kSide, device),
               page.height() - toDevice(kTop, device) - toDevice(kBottom, device));
    QTextDocument &document = m_parts->document;
    // Letters stay letters: a ligature would hide "fi" from whoever searches or copies the text.
    QFont font = document.defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    // Laid out on the device itself, so that what is measured is what is printed.
    document.documentLayout()->setPaintDevice(&device);
    document.setPageSize(m_parts->body.size());
    document.setHtml(report.xhtml);
    m_parts->map.replacePictures(document);
    drawThinRules(document, toDevice(kRule, device));
    keepHeadingWordsWhole(document, &device);
    keepRowsWhole(document);
    keepRecordOnOnePage(document);
}

ReportPages::~ReportPages() = default;

int ReportPages::pageCount() const
{
    return m_parts->document.pageCount();
}

const QTextDocument &ReportPages::document() const
{
    return m_parts->document;
}

void ReportPages::print()
{
    Parts &parts = *m_parts;
    const int pages = pageCount();
    const QRectF body = parts.body;
    QPainter painter(&parts.device);
    QFont markFont = parts.document.defaultFont();
    markFont.setPointSizeF(7.5);
    const qreal gap = toDevice(kMarkGap, parts.device);
    const QPen rule(Qt::black, toDevice(kRule, parts.device));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            parts.device.newPage();
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(context.clip);
        parts.document.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(markFont);
        painter.setPen(rule);
        const qreal headerRule = body.top() - gap;
        const qreal footerRule = body.bottom() + gap;
        painter.drawLine(QPointF(body.left(), headerRule), QPointF(body.right(), headerRule));
        painter.drawLine(QPointF(body.left(), footerRule), QPointF(body.right(), footerRule));
        const qreal line = QFontMetricsF(markFont, &parts.device).height();
        const QRectF header(body.left(), headerRule - gap / 2 - line, body.width(), line);
        const QRectF footer(body.left(), footerRule + gap / 2, body.width(), line);
        painter.setPen(Qt::black);
        painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, parts.marks.configuration);
        painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, parts.marks.program);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop, parts.marks.created);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignTop,
                         parts.marks.pageOf.arg(QString::number(page + 1), QString::number(pages)));
    }
}

} // namespace report
