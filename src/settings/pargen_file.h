#pragma once

#include "common/expected.h"
#include "common/safe_save.h"

#include "settings/communication_parameters.h"
#include "settings/device_reading.h"

#include <pugixml.hpp>

// ParGen.xml: the communication parameters of a project. The document's first node is the root
// (Par_Gen when written by this program), with one child element per parameter whose text is the
// value; a comment "SW_VERSION = <version>" follows the root.
namespace settings {

struct ParGenLoad
{
    enum class Status {
        Loaded,
        // No file: every parameter at its default, as for a new project.
        Missing,
        // The file exists but cannot be read or is not well-formed XML; values hold nothing useful.
        Unreadable,
    };
    Status status = Status::Missing;
    ParameterValues values;
    QString error;
    // The switches the window shows unticked although the device gets another number than 0.
    QList<SwitchDisagreement> switches;
};

ParGenLoad loadParGen(const QString &path);

// The parameters read from a parsed document: each key, else its older key, else its default.
ParameterValues parametersFromDocument(const pugi::xml_document &doc);

// Replaces doc by the file's content: the root, the version comment, every parameter in its order.
void buildParGenDocument(pugi::xml_document &doc, const ParameterValues &values);

// Writes the whole file through a safe save; on failure the old file stays and error holds the reason.
common::Expected<void> saveParGen(const QString &path, const ParameterValues &values,
                                  const common::SaveDevice &device = {});

} // namespace settings
