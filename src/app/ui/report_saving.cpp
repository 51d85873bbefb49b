#include "app/ui/report_saving.h"

#include "app/commissioning_report.h"
#include "app/report/report_files.h"
#include "app/workspace.h"
#include "common/number_reading.h"
#include "common/ui/prompts.h"
#include "lang/language_locale.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"

#include <QDir>

using lang::TextId;

void saveReportAsked(QWidget *parent, Prompts &prompts, const lang::TextTable &texts,
                     const Workspace &workspace, const ReportSaving &what, const common::SaveDevice &device)
{
    QString path = prompts.saveFileName(parent, texts[TextId::ReportSaveCaption], what.suggestedPath,
                                        texts[TextId::ReportFilter]);
    if (path.isEmpty())
        return;
    if (!report::formatOf(path))
        path += QStringLiteral(".pdf");
    report::ReportInput input;
    input.confDir = what.dir;
    input.confName = what.confName;
    input.now = QDateTime::currentDateTime();
    input.lastDeviceAddress = workspace.Last_IP_Address;
    input.decimalSep = number_reading::Get_Decimal_Sep();
    input.locale = lang::localeOfLanguage(workspace.Language_Name);
    const common::Expected<report::CommissioningReport> built = report::buildReport(input, texts);
    if (!built) {
        prompts.error(parent, texts[TextId::ReportNotBuilt] + built.error());
        return;
    }
    if (const common::Expected<void> saved = report::saveReport(path, *built, device); !saved)
        prompts.error(parent,
                      texts[TextId::FileNotSaved] + QDir::toNativeSeparators(path) + u'\n' + saved.error());
}
