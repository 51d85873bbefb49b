#pragma once

#include "lang/text_id_fwd.h"
#include "tls/clock.h"
#include "tls/engine.h"
#include "tls/server_set_assessment.h"

#include <QStringList>
#include <array>

class QLabel;
class QWidget;

namespace lang {
class TextTable;
}

// The TLS server's key and certificates in the communication settings window: each field's hint gains
// the summary of what it holds, the field shows it in one line while it is not edited, and a warning
// mark beside a field tells that the device would not accept it. The key is told by its kind and size
// only; the password never shows.
class TlsFieldMarks
{
public:
    explicit TlsFieldMarks(const lang::TextTable &texts) : m_texts(texts) {}

    // The field of one part of the set, its own hint (a text index) and the mark beside it.
    void addField(tls::ServerField field, QWidget *edit, lang::TextId hint, QLabel *mark);
    void setClock(tls::Clock clock) { m_clock = std::move(clock); }
    void setEngine(tls::EngineSource engine) { m_engine = std::move(engine); }
    // What reads the material: the module beside the program unless a test gives another.
    const tls::EngineSource &engine() const { return m_engine; }

    // Judges the set as the fields hold it now and renews the hints; the marks show only while shown.
    void assess(const tls::ServerSetTexts &set, bool shown);
    // What the last assessment found, one line each, dates in the user's locale.
    const QStringList &findingLines() const { return m_findingLines; }

    // The warning mark beside a field, 16 pixels square.
    static QLabel *createMark(QWidget *body, const QString &name, int x, int y);

private:
    struct Field
    {
        QWidget *edit = nullptr;
        lang::TextId hint{};
        QLabel *mark = nullptr;
    };

    QString summaryOf(tls::ServerField field, const tls::ServerSetAssessment &assessment) const;
    // The one line the field shows of what it holds while it is not edited; empty for nothing to tell.
    QString lineOf(tls::ServerField field, const tls::ServerSetTexts &set,
                   const tls::ServerSetAssessment &assessment) const;

    const lang::TextTable &m_texts;
    tls::Clock m_clock = tls::systemNow;
    tls::EngineSource m_engine = tls::programEngine();
    std::array<Field, 3> m_fields{};
    QStringList m_findingLines;
};
