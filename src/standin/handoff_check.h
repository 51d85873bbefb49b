#pragma once

#include <QList>
#include <QString>

namespace standin {

// One transfer the hand-off file asks for.
struct HandoffOperation
{
    QString fileName;
    qint64 fileSize = 0;
    quint32 startAddress = 0;
    bool readBack = false;
};

struct HandoffCheck
{
    bool sound = false;
    QString reason; // why the hand-off is not sound
    QString deviceAddress;
    QList<HandoffOperation> operations;
};

// Reads a hand-off file as the updater does and checks it: every element present and in order, the
// addresses readable, the named files present, and the parameter bank 2048 bytes with a valid checksum.
HandoffCheck checkHandoffFile(const QString &path);

// The most the stand-in reads of an operation's file: a bank file at a bank's address, else firmware.
qint64 operationFileCap(quint32 startAddress);

// True when the 2048-byte parameter bank carries the sum of its other bytes at its end.
bool parameterBankChecksumValid(const QByteArray &bank);

} // namespace standin
