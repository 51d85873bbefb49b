#pragma once

#include "common/safe_save.h"

#include <QString>

class Prompts;
class QWidget;
struct Workspace;

namespace lang {
class TextTable;
}

// Asks where to save the commissioning report of dir (a project folder, or a load folder of its
// history), builds it in the windows' language and saves it as PDF or HTML, telling the user of a
// failure through prompts.
struct ReportSaving
{
    QString dir;
    QString confName;
    QString suggestedPath; // the file the dialog offers
};

void saveReportAsked(QWidget *parent, Prompts &prompts, const lang::TextTable &texts,
                     const Workspace &workspace, const ReportSaving &what, const common::SaveDevice &device);
