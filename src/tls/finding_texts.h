#pragma once

#include "tls/certificate_assessment.h"
#include "tls/server_set_assessment.h"

#include <QLocale>

namespace lang {
class TextTable;
}

// The words for what the assessment found and for the hints that sum up a certificate or a key, from
// the text table. A key is told by its kind and size only: its content and its password never appear.
namespace tls {

// The windows show dates as the user's locale writes them, the companion tool as YYYY-MM-DD (UTC).
enum class DateStyle { UserLocale, Iso };

// A style, or the form of a given locale with the whole year (the commissioning report, in the form of
// its language).
struct DateForm
{
    // Implicit both: every caller names a style or a locale where a form is asked for.
    DateForm(DateStyle chosen) : style(chosen) {}
    DateForm(const QLocale &written) : locale(written), given(true) {}

    DateStyle style = DateStyle::UserLocale;
    QLocale locale;
    bool given = false; // locale is the one to write in
};

QString dateText(const QDateTime &date, const DateForm &form);

// "the certificate expired on <date> (CN=<name>)" and the like.
QString findingText(const Finding &finding, const lang::TextTable &texts, const DateForm &form);
// A finding of the server set; one about a single field is preceded by that field's label.
QString findingText(const ServerFinding &finding, const lang::TextTable &texts, const DateForm &form);
// A finding of the known-certificates list, preceded by its row.
QString rowFindingText(int row, const Finding &finding, const lang::TextTable &texts, const DateForm &form);

// Subject, issuer, validity, fingerprint and public key, one per line.
QString certificateHint(const CertificateSummary &summary, const lang::TextTable &texts,
                        const DateForm &form);
// The kind and size of the private key, or that it is encrypted and not opened; empty when unreadable.
QString keyHint(const KeySummary &key, const lang::TextTable &texts);

// The question asked before saving material with findings, listing them one per line.
QString saveAnywayQuestion(const QStringList &findingLines, const lang::TextTable &texts);

} // namespace tls
