#pragma once

class QDialog;
class TFNew_Project;
class TFOpenConf;

// The program's dialogs, each created once at start-up and kept until the program ends. A dialog
// that is not part of this build stays null and its button does nothing.
struct Windows
{
    TFNew_Project *newProject = nullptr;
    TFOpenConf *openConf = nullptr;
    QDialog *about = nullptr;
    QDialog *softOptions = nullptr;
    QDialog *parGen = nullptr;
    QDialog *tlsKnownCert = nullptr;
    QDialog *iecVariables = nullptr;
    QDialog *boot = nullptr;
};
