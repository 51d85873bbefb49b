#include "cli/assessment_time.h"
#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/tls_warnings.h"
#include "common/file_read.h"
#include "common/printable_text.h"
#include "lang/text_table.h"
#include "settings/pargen_file.h"
#include "settings/server_set_texts.h"
#include "tables/certificates_assessment.h"
#include "tables/certificates_table.h"
#include "tables/list_reading.h"
#include "tls/finding_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

namespace {

const QString kCertsUsage =
    QStringLiteral("Usage: cx5183-cli certs PROJECT_DIR [--json] [--at YYYY-MM-DD]\n");
const QString kParGen = QStringLiteral("ParGen.xml");

// One certificate of the configuration, where it stands and what was found.
struct Listed
{
    QString file;
    QString place; // "server certificate", "root certificate" or "row N"
    int row = 0;   // for the known certificates
    bool enabled = true;
    QString mnemonic;
    tls::CertificateAssessment assessment;
    QStringList findings; // in words, ISO dates
};

struct Listing
{
    QList<Listed> certificates;
    std::optional<tls::KeySummary> key; // when ParGen.xml holds a key
    QStringList keyFindings;
};

using common::withControlsEscaped;

// The texts a certificate brings, made safe for a terminal before they are laid out in lines, so a
// line break in a subject cannot fake a line of its own.
tls::CertificateSummary printableSummary(tls::CertificateSummary summary)
{
    summary.commonName = withControlsEscaped(summary.commonName);
    summary.subject = withControlsEscaped(summary.subject);
    summary.issuer = withControlsEscaped(summary.issuer);
    return summary;
}

QString isoMoment(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

void addServerSet(const settings::ParameterValues &values, const tls::FoundEngine &engine,
                  const QDateTime &now, const lang::TextTable &texts, Listing &listing)
{
    const tls::ServerSetTexts set = settings::serverSetTexts(values);
    const tls::ServerSetAssessment assessment = tls::assessServerSet(engine, set, now);
    if (!set.key.trimmed().isEmpty()) {
        listing.key = assessment.key;
        for (const tls::ServerFinding &finding : assessment.findings) {
            if (finding.field == tls::ServerField::Key)
                listing.keyFindings.append(tls::findingText(finding.finding, texts, tls::DateStyle::Iso));
        }
    }
    const auto add = [&](const QString &text, const QString &place, const tls::CertificateAssessment &one,
                         tls::ServerField field) {
        if (text.trimmed().isEmpty())
            return;
        Listed listed{kParGen, place, 0, true, QString(), one, {}};
        for (const tls::ServerFinding &finding : assessment.findings) {
            if (finding.field == field)
                listed.findings.append(tls::findingText(finding.finding, texts, tls::DateStyle::Iso));
        }
        listing.certificates.append(listed);
    };
    add(set.serverCertificate, QStringLiteral("server certificate"), assessment.server,
        tls::ServerField::ServerCertificate);
    add(set.rootCertificate, QStringLiteral("root certificate"), assessment.root,
        tls::ServerField::RootCertificate);
}

void addKnownCertificates(const tables::GridModel &grid, const tls::EngineSource &engine,
                          const QDateTime &now, const lang::TextTable &texts, Listing &listing)
{
    for (const auto &known : tables::certificates::assessKnownCertificates(engine, grid, now)) {
        Listed listed{tables::certificates::kFileName,
                      QStringLiteral("row %1").arg(known.row),
                      known.row,
                      known.enabled,
                      known.mnemonic,
                      known.assessment,
                      {}};
        for (const tls::Finding &finding : known.assessment.findings)
            listed.findings.append(tls::findingText(finding, texts, tls::DateStyle::Iso));
        listing.certificates.append(listed);
    }
}

QString keyWords(const tls::KeySummary &key)
{
    if (!key.type.isEmpty())
        return QStringLiteral("%1, %2 bits").arg(key.type).arg(key.bits) +
               (key.encrypted ? QStringLiteral(", encrypted") : QString());
    if (key.tooCostly)
        return QStringLiteral("encrypted, not opened: too costly to check here");
    return key.encrypted ? QStringLiteral("encrypted, not opened with the password given")
                         : QStringLiteral("cannot be read");
}

void printText(const Listing &listing, const lang::TextTable &texts, Streams io)
{
    if (listing.key) {
        io.out << kParGen << QStringLiteral(": key: ") << keyWords(*listing.key) << '\n';
        for (const QString &finding : listing.keyFindings)
            io.out << QStringLiteral("    warning: ") << withControlsEscaped(finding) << '\n';
    }
    for (const Listed &listed : listing.certificates) {
        io.out << listed.file << QStringLiteral(": ") << listed.place;
        if (listed.row > 0)
            io.out << (listed.enabled ? QStringLiteral(" (enabled)") : QStringLiteral(" (disabled)"));
        if (!listed.mnemonic.isEmpty())
            io.out << QStringLiteral(": ") << withControlsEscaped(listed.mnemonic);
        io.out << '\n';
        if (const auto &summary = listed.assessment.summary) {
            const QString hint = tls::certificateHint(printableSummary(*summary), texts, tls::DateStyle::Iso);
            for (const QString &line : hint.split(u'\n'))
                io.out << QStringLiteral("    ") << line << '\n';
        }
        for (const QString &finding : listed.findings)
            io.out << QStringLiteral("    warning: ") << withControlsEscaped(finding) << '\n';
    }
}

QJsonObject certificateJson(const Listed &listed)
{
    QJsonObject object{{QStringLiteral("file"), listed.file}};
    if (listed.row > 0) {
        object.insert(QStringLiteral("row"), listed.row);
        object.insert(QStringLiteral("enabled"), listed.enabled);
        object.insert(QStringLiteral("mnemonic"), listed.mnemonic);
    } else {
        object.insert(QStringLiteral("field"), listed.place);
    }
    if (const auto &summary = listed.assessment.summary) {
        object.insert(QStringLiteral("commonName"), summary->commonName);
        object.insert(QStringLiteral("subject"), summary->subject);
        object.insert(QStringLiteral("issuer"), summary->issuer);
        object.insert(QStringLiteral("validFrom"), isoMoment(summary->validFrom));
        object.insert(QStringLiteral("validTo"), isoMoment(summary->validTo));
        object.insert(QStringLiteral("sha256"), summary->sha256);
        object.insert(QStringLiteral("keyType"), summary->key.type);
        object.insert(QStringLiteral("keyBits"), summary->key.bits);
    }
    object.insert(QStringLiteral("findings"), QJsonArray::fromStringList(listed.findings));
    return object;
}

void printJson(const Listing &listing, Streams io)
{
    QJsonArray certificates;
    for (const Listed &listed : listing.certificates)
        certificates.append(certificateJson(listed));
    QJsonObject root{{QStringLiteral("certificates"), certificates}};
    if (listing.key) {
        root.insert(QStringLiteral("key"), QJsonObject{{QStringLiteral("type"), listing.key->type},
                                                       {QStringLiteral("bits"), listing.key->bits},
                                                       {QStringLiteral("encrypted"), listing.key->encrypted},
                                                       {QStringLiteral("findings"),
                                                        QJsonArray::fromStringList(listing.keyFindings)}});
    }
    io.out << QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// Reads both files into the listing; false when one cannot be used (the reason went to err).
bool readProject(const QDir &projectDir, const tls::EngineSource &engine, const QDateTime &now,
                 const lang::TextTable &texts, Listing &listing, Streams io)
{
    const QString parGen = projectDir.filePath(kParGen);
    const QString known = projectDir.filePath(tables::certificates::kFileName);
    for (const QString &path : {parGen, known}) {
        if (const std::optional<QString> unusable = unusableFile(path, common::kXmlFileCap)) {
            io.err << QStringLiteral("Cannot read %1: %2\n").arg(QDir::toNativeSeparators(path), *unusable);
            return false;
        }
    }
    const settings::ParGenLoad load = settings::loadParGen(parGen);
    if (load.status == settings::ParGenLoad::Status::Unreadable) {
        io.err << QStringLiteral("Cannot read %1: %2\n")
                      .arg(QDir::toNativeSeparators(parGen), withControlsEscaped(load.error));
        return false;
    }
    addServerSet(load.values, engine(), now, texts, listing);
    // Enabled as the device reads it: only an Enable of exactly "Y" reaches the device.
    const tables::ListReading table = tables::readListFile(known, tables::certificates::layout());
    if (!table.load.ok) {
        io.err << QStringLiteral("Cannot read %1: %2\n")
                      .arg(QDir::toNativeSeparators(known), withControlsEscaped(table.load.error));
        return false;
    }
    addKnownCertificates(tables::deviceGrid(table), engine, now, texts, listing);
    return true;
}

} // namespace

int runCerts(const QStringList &arguments, Streams io)
{
    QStringList args = arguments;
    const AssessmentTime time = takeAssessmentTime(args);
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    if (!time.error.isEmpty() || args.size() != 1 || args.first().isEmpty()) {
        io.err << time.error << kCertsUsage;
        return kExitUsage;
    }
    if (!QFileInfo(args.first()).isDir()) {
        io.err << QStringLiteral("Not a project folder: %1\n").arg(QDir::toNativeSeparators(args.first()));
        return kExitUsage;
    }
    lang::TextTable texts;
    texts.Init_Default_Texts();
    Listing listing;
    if (!readProject(QDir(args.first()), tls::programEngine(), time.now, texts, listing, io))
        return kExitUsage;
    if (json)
        printJson(listing, io);
    else
        printText(listing, texts, io);
    return kExitOk;
}

} // namespace cli
