#pragma once

#include "common/expected.h"
#include "common/safe_save.h"
#include "tables/table_layout.h"

#include <pugixml.hpp>

// Reading and writing a list file (IEC61850_Variables.xml, TLS_Known_Cert.xml): the root element,
// one row element per list entry with one attribute per data column in column order, and the version
// comment after the root.
namespace tables {

struct TableLoad
{
    bool ok = true;     // false: the file exists but is no well-formed XML (or cannot be opened)
    QString error;      // the reader's reason when not ok
    int rowsInFile = 0; // row elements found, also those beyond the grid's capacity
};

// Fills grid rows 1, 2 ... from the row elements of an already parsed document: the element children
// of the first node, in document order, whatever their names; text and comments between them are not
// rows. Rows beyond the grid's capacity are counted but not shown. Returns the number of row elements.
int readTableDocument(const pugi::xml_document &doc, const TableLayout &layout, GridModel &grid);

// Loads the file into grid, which the caller has reset. A missing file is no error: it has no rows.
TableLoad loadTableFile(const QString &path, const TableLayout &layout, GridModel &grid);

// Builds the document the editor writes: the rows from the top up to the first row whose key column
// is blank, every cell text exactly as the grid holds it.
void buildTableDocument(pugi::xml_document &doc, const TableLayout &layout, const GridModel &grid);

// Writes the document through a safe save; on failure the old file stays.
common::Expected<void> saveTableFile(const QString &path, const TableLayout &layout, const GridModel &grid,
                                     const common::SaveDevice &device = {});

} // namespace tables
