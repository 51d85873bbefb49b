#include "tables/ui/certificates_editor.h"

#include "common/project_paths.h"
#include "common/ui/prompts.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "tables/certificates_assessment.h"
#include "tables/certificates_check.h"
#include "tables/certificates_table.h"
#include "tables/ui/cell_delegates.h"
#include "tables/ui/edit_grid.h"
#include "tls/finding_texts.h"
#include "tls/material_file.h"
#include "tls/material_summary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>

using tables::certificates::kCertificate;
using tables::certificates::kEnable;

namespace {

TableEditorSetup certificatesSetup()
{
    TableEditorSetup result;
    result.objectName = QStringLiteral("FTLS_Server_Known_Cert");
    result.gridName = QStringLiteral("ASG");
    result.clientSize = QSize(800, 337);
    using T = lang::TextId;
    result.texts = {T::CertificatesTitle,
                    T::CertificatesDescription,
                    {T::CertificatesOk, T::CertificatesCancel, T::CertificatesDeleteRow,
                     T::CertificatesInsertRow, T::CertificatesCopyRow, T::CertificatesPasteRow},
                    {T::CertificatesOkHint, T::CertificatesCancelHint, T::CertificatesDeleteRowHint,
                     T::CertificatesInsertRowHint, T::CertificatesCopyRowHint, T::CertificatesPasteRowHint}};
    result.deleteQuestion = lang::TextId::DeleteCertificateRow;
    result.dataRowHeight = 60;
    result.rowsResizable = true;
    result.onlyCopyPasteHintsShown = false;
    result.file = &ProjectPaths::File_TLS_Known_Cert;
    return result;
}

} // namespace

TFTLS_Server_Known_Cert::TFTLS_Server_Known_Cert(const ProjectPaths &project,
                                                 const tables::TableOptions &options,
                                                 tables::RowClipboard &clipboard,
                                                 const lang::TextTable &texts, Prompts &prompts,
                                                 QWidget *parent)
    : TableEditor(project, options, clipboard, texts, tables::certificates::layout(), certificatesSetup(),
                  prompts, parent)
{
    connect(grid(), &QTableWidget::itemChanged, this, &TFTLS_Server_Known_Cert::cellChanged);
    connect(grid(), &EditGrid::fileRequested, this, &TFTLS_Server_Known_Cert::loadCertificateFile);
}

void TFTLS_Server_Known_Cert::setClock(tls::Clock clock)
{
    m_clock = std::move(clock);
    assessRows();
}

void TFTLS_Server_Known_Cert::setTlsEngine(tls::EngineSource engine)
{
    m_engine = std::move(engine);
    assessRows();
}

bool TFTLS_Server_Known_Cert::FormShow()
{
    if (!TableEditor::FormShow())
        return false;
    assessRows();
    return true;
}

void TFTLS_Server_Known_Cert::Set_Lang()
{
    TableEditor::Set_Lang();
    const QString key = QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText);
    grid()->setFileButton(texts()[lang::TextId::TlsFileButton],
                          texts()[lang::TextId::TlsCellFromFileHint].arg(key));
    assessRows();
}

void TFTLS_Server_Known_Cert::loadCertificateFile(tables::CellPosition cell)
{
    grid()->finishEditing();
    const QString folder = m_folder.isEmpty() ? QFileInfo(filePath()).absolutePath() : m_folder;
    const QString path = prompts().openFileName(this, texts()[lang::TextId::TlsFileCaption], folder,
                                                texts()[lang::TextId::TlsFilesFilter] + QStringLiteral(";;") +
                                                    texts()[lang::TextId::AllFilesFilter]);
    if (path.isEmpty())
        return;
    const common::Expected<QString> text = tls::readCertificateFile(m_engine(), path, texts());
    if (!text) {
        prompts().error(this, texts()[lang::TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(path) +
                                  u'\n' + text.error());
        return;
    }
    m_folder = QFileInfo(path).absolutePath();
    // One change of one cell, as a paste into it would be.
    grid()->applyCellChanges({tables::CellChange{cell, tables::Cell{*text, false}}});
    grid()->setCurrentGridCell(cell);
}

void TFTLS_Server_Known_Cert::cellChanged(QTableWidgetItem *cell)
{
    const int column = cell->column() + 1;
    if (!m_marking && (column == kCertificate || column == kEnable))
        assessRow(cell->row() + 1);
}

void TFTLS_Server_Known_Cert::assessRows()
{
    for (int row = 1; row <= grid()->rowCount(); ++row)
        assessRow(row);
}

void TFTLS_Server_Known_Cert::assessRow(int row)
{
    QTableWidgetItem *cell = grid()->item(row - 1, kCertificate - 1);
    const QTableWidgetItem *enable = grid()->item(row - 1, kEnable - 1);
    if (!cell || !enable)
        return;
    QStringList hint;
    QIcon mark;
    QString summary;
    if (!cell->text().trimmed().isEmpty()) {
        const tls::CertificateAssessment assessment =
            tls::assessCertificate(m_engine(), cell->text(), m_clock());
        if (assessment.summary) {
            hint.append(tls::certificateHint(*assessment.summary, texts(), tls::DateStyle::UserLocale));
            summary = tls::certificateLine(*assessment.summary, texts(), tls::DateStyle::UserLocale);
        }
        // The device ignores a disabled row: its certificate is summed up but not judged.
        if (enable->checkState() == Qt::Checked) {
            for (const tls::Finding &finding : assessment.findings)
                hint.append(tls::findingText(finding, texts(), tls::DateStyle::UserLocale));
            if (!assessment.findings.isEmpty())
                mark = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
    }
    m_marking = true;
    cell->setToolTip(hint.join(u'\n'));
    cell->setIcon(mark);
    cell->setData(kCellSummaryRole, summary);
    m_marking = false;
}

bool TFTLS_Server_Known_Cert::Controllo_dati()
{
    const auto key = tables::certificates::rowHoldingKey(grid()->gridModel(), m_engine);
    if (!key)
        return true;
    prompts().error(this, key->message(texts()));
    grid()->setCurrentGridCell({key->row, kCertificate});
    grid()->setFocus();
    return false;
}

bool TFTLS_Server_Known_Cert::confirmSaving()
{
    QStringList lines;
    for (const auto &known :
         tables::certificates::assessKnownCertificates(m_engine, grid()->gridModel(), m_clock())) {
        for (const tls::Finding &finding : known.assessment.findings)
            lines.append(tls::rowFindingText(known.row, finding, texts(), tls::DateStyle::UserLocale));
    }
    return lines.isEmpty() || prompts().ask(this, tls::saveAnywayQuestion(lines, texts()));
}
