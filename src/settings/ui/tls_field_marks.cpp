/*
 * Holds up to three material fields, each with its hint id and warning mark, in slots indexed by
 * the ServerField value. assess runs the engine over the set with the clock and keeps every
 * finding's text for OK's question. For each registered field it rebuilds the tooltip from the
 * hint, the summary and that field's findings, and sets the one-line summary on a OneLineTextEdit.
 * It shows the field's mark only when shown is true and the field has findings.
 */
#include "settings/ui/tls_field_marks.h"

#include "lang/text_table.h"
#include "settings/ui/one_line_text_edit.h"
#include "tls/finding_texts.h"
#include "tls/material_summary.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <algorithm>

using tls::ServerField;

namespace {

constexpr int kMarkSize = 16;

} // namespace

void TlsFieldMarks::addField(ServerField field, QWidget *edit, lang::TextId hint, QLabel *mark)
{
    // The enum value is the slot index, so it must be below 3; registering a field again replaces
    // its slot.
    m_fields[std::size_t(field)] = {edit, hint, mark};
}

QLabel *TlsFieldMarks::createMark(QWidget *body, const QString &name, int x, int y)
{
    auto *mark = new QLabel(body);
    mark->setObjectName(name);
    mark->setGeometry(x, y, kMarkSize, kMarkSize);
    mark->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kMarkSize));
    // Marks start hidden; only assess shows them.
    mark->hide();
    return mark;
}

QString TlsFieldMarks::lineOf(ServerField field, const tls::ServerSetTexts &set,
                              const tls::ServerSetAssessment &assessment) const
{
    // Without the reading nothing may be said of the material, not even that a key cannot be read.
    if (std::any_of(
            assessment.findings.cbegin(), assessment.findings.cend(),
            [](const tls::ServerFinding &one) { return one.finding.kind == tls::FindingKind::CannotCheck; }))
        return QString();
    const auto certificate = [this](const tls::CertificateAssessment &one) {
        return one.summary ? tls::certificateLine(*one.summary, m_texts, tls::DateStyle::UserLocale)
                           : QString();
    };
    switch (field) {
    case ServerField::Key:
        // The key's line appears only when the key text holds more than whitespace; a
        // certificate's line needs a summary.
        return set.key.trimmed().isEmpty() ? QString() : tls::keyLine(assessment.key, m_texts);
    case ServerField::ServerCertificate:
        return certificate(assessment.server);
    case ServerField::RootCertificate:
        return certificate(assessment.root);
    }
    return QString();
}

QString TlsFieldMarks::summaryOf(ServerField field, const tls::ServerSetAssessment &assessment) const
{
    const auto certificate = [this](const tls::CertificateAssessment &one) {
        return one.summary ? tls::certificateHint(*one.summary, m_texts, tls::DateStyle::UserLocale)
                           : QString();
    };
    switch (field) {
    case ServerField::Key:
        // Unlike the line, the key's hint part is asked for even when the key field is empty.
        return tls::keyHint(assessment.key, m_texts);
    case ServerField::ServerCertificate:
        return certificate(assessment.server);
    case ServerField::RootCertificate:
        return certificate(assessment.root);
    }
    return QString();
}

void TlsFieldMarks::assess(const tls::ServerSetTexts &set, bool shown)
{
    const tls::ServerSetAssessment assessment = tls::assessServerSet(m_engine(), set, m_clock());
    m_findingLines.clear();
    for (const tls::ServerFinding &finding : assessment.findings)
        m_findingLines.append(tls::findingText(finding, m_texts, tls::DateStyle::UserLocale));

    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field &one = m_fields[i];
        // Slots never registered through addField keep a null edit and are skipped.
        if (!one.edit)
            continue;
        const auto field = ServerField(i);
        QStringList hint = {m_texts[one.hint]};
        if (const QString summary = summaryOf(field, assessment); !summary.isEmpty())
            hint.append(summary);
        QStringList findings;
        for (const tls::ServerFinding &finding : assessment.findings) {
            if (finding.field == field)
                findings.append(tls::findingText(finding, m_texts, tls::DateStyle::UserLocale));
        }
        if (!findings.isEmpty())
            hint.append(findings.join(u'\n'));
        // A hint, a summary and two findings give three blocks split by blank lines, the last with
        // the findings on two lines.
        one.edit->setToolTip(hint.join(QStringLiteral("\n\n")));
        if (auto *edit = qobject_cast<OneLineTextEdit *>(one.edit))
            edit->setSummary(lineOf(field, set, assessment));
        // With no findings the mark's tooltip is empty and the mark stays hidden.
        one.mark->setToolTip(findings.join(u'\n'));
        one.mark->setVisible(shown && !findings.isEmpty());
    }
}
