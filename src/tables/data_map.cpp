/*
 * Builds the byte map in two passes. First each placement marks the bytes it covers with its row,
 * and with either whole-byte use or its bit. Then the SharedBytes and SharedBit warnings mark the
 * conflicting bytes. placementOfRow searches the kept placements.
 */
#include "tables/data_map.h"

#include "tables/variable_warnings.h"
#include "tables/variables_validation.h"

namespace tables::variables {

namespace {

void addRow(ByteUse &use, int row)
{
    if (!use.rows.contains(row))
        use.rows.append(row);
}

} // namespace

DataMap::DataMap(const QList<Placement> &placements) : m_bytes(kNByteIn), m_placements(placements)
{
    for (const Placement &placement : placements) {
        // Only the part of a placement inside 0 .. kNByteIn - 1 is marked; a placement from -2 to
        // 1 marks bytes 0 and 1.
        const qint64 first = qMax<qint64>(placement.position, 0);
        const qint64 last = qMin<qint64>(placement.lastByte(), kNByteIn - 1);
        for (qint64 byte = first; byte <= last; ++byte) {
            ByteUse &use = m_bytes[byte];
            addRow(use, placement.row);
            if (!placement.bit)
                use.wholeByte = true;
            else if (*placement.bit >= 0 && *placement.bit < 8)
                use.bits |= quint8(1u << *placement.bit);
        }
    }
    // A conflict is exactly what the warnings call one, so the map and the list never disagree.
    for (const Warning &warning : findWarnings(placements)) {
        if (warning.kind != Warning::Kind::SharedBytes && warning.kind != Warning::Kind::SharedBit)
            continue;
        for (qint64 byte = qMax<qint64>(warning.first, 0); byte <= qMin<qint64>(warning.last, kNByteIn - 1);
             ++byte)
            m_bytes[byte].conflict = true;
    }
}

const Placement *DataMap::placementOfRow(int row) const
{
    for (const Placement &placement : m_placements) {
        if (placement.row == row)
            return &placement;
    }
    return nullptr;
}

} // namespace tables::variables
