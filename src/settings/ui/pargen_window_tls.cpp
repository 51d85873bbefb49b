/*
 * Builds the TLS server panel: an enable box, three multi-line fields for the key and the two
 * certificates, each with a file button, a masked key password, and the known-certificates box.
 * Each material field gets a warning mark through m_tlsMarks. Typing in a material field or the
 * password only schedules an assessment, while a file load, a new clock or engine, and OK assess
 * at once. assessTls stops any scheduled assessment and judges the current values.
 * confirmTlsFindings runs on OK, passes when TLS is off, and otherwise asks the user to confirm
 * any findings.
 */
#include "settings/ui/pargen_window.h"

#include "common/project_paths.h"
#include "common/ui/prompts.h"
#include "lang/text_ids.h"
#include "lang/text_table.h"
#include "settings/known_certificates_switch.h"
#include "settings/server_set_texts.h"
#include "settings/setting_names.h"
#include "settings/ui/one_line_text_edit.h"
#include "settings/ui/pargen_layout.h"
#include "settings/ui/password_reveal.h"
#include "tls/finding_texts.h"
#include "tls/material_file.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

// The TLS server's fields: their rows with the warning marks and the file buttons, the key or
// certificate loaded from a file, and the assessment behind the marks and behind OK's question.

using lang::TextId;
using namespace pargen_layout;
using namespace settings;

void TFParGen::buildTlsPanel(QWidget *body)
{
    addCheckBox(body, TLS_Server_Enable, 1, kRowCheckBoxWidth, TextId::TlsEnableHint);
    // The four labels are kept so Move_GroupBoxs can hide them with TLS off; the enable box needs
    // no label.
    m_tlsLabels[0] = addLabel(body, "L_TLS_Server_Key", 2, settingLabel(TLS_Server_Key));
    addMultiLineEdit(body, TLS_Server_Key, 2, TextId::TlsKeyHint);
    // Must follow the field, since it looks the field up and narrows it.
    addFileButton(body, TLS_Server_Key, 2, TextId::TlsKeyFromFileHint);
    m_tlsLabels[1] = addLabel(body, "L_TLS_Server_Key_Pass", 3, settingLabel(TLS_Server_Key_Password));
    QLineEdit *password = addEdit(body, TLS_Server_Key_Password, 3, TextId::TlsKeyPasswordHint);
    m_reveals.append(addPasswordReveal(password));
    m_tlsLabels[2] =
        addLabel(body, "L_TLS_Server_Server_Cert", 4, settingLabel(TLS_Server_Server_Certificate));
    addMultiLineEdit(body, TLS_Server_Server_Certificate, 4, TextId::TlsServerCertificateHint);
    addFileButton(body, TLS_Server_Server_Certificate, 4, TextId::TlsCertificateFromFileHint);
    m_tlsLabels[3] = addLabel(body, "L_TLS_Server_Root_Cert", 5, settingLabel(TLS_Server_Root_Certificate));
    addMultiLineEdit(body, TLS_Server_Root_Certificate, 5, TextId::TlsRootCertificateHint);
    addFileButton(body, TLS_Server_Root_Certificate, 5, TextId::TlsCertificateFromFileHint);
    addCheckBox(body, TLS_Server_Enable_Known_Cert, 6, kRowCheckBoxWidth, TextId::OnlyKnownCertificatesHint);

    // A warning mark at the right end of the label column, beside the field it is about.
    const struct
    {
        tls::ServerField field;
        Param param;
        int row;
        TextId hint;
        const char *mark;
    } marked[] = {
        {tls::ServerField::Key, TLS_Server_Key, 2, TextId::TlsKeyHint, "I_TLS_Server_Key_Mark"},
        {tls::ServerField::ServerCertificate, TLS_Server_Server_Certificate, 4,
         TextId::TlsServerCertificateHint, "I_TLS_Server_Server_Cert_Mark"},
        {tls::ServerField::RootCertificate, TLS_Server_Root_Certificate, 5, TextId::TlsRootCertificateHint,
         "I_TLS_Server_Root_Cert_Mark"},
    };
    for (const auto &one : marked) {
        // The mark sits kMarkGap left of the field column, one pixel above the line of the labels.
        QLabel *mark = TlsFieldMarks::createMark(body, QString::fromLatin1(one.mark), kFieldLeft - kMarkGap,
                                                 rowTop(one.row) + kLabelDrop - 1);
        m_tlsMarks.addField(one.field, control(one.param), one.hint, mark);
        // The control must be a QPlainTextEdit; a text change only schedules an assessment, so one
        // paste or quick typing is judged once.
        connect(qobject_cast<QPlainTextEdit *>(control(one.param)), &QPlainTextEdit::textChanged, this,
                &TFParGen::assessTlsWhenSettled);
    }
    // The password field also schedules an assessment on each change.
    connect(password, &QLineEdit::textChanged, this, &TFParGen::assessTlsWhenSettled);
}

void TFParGen::addFileButton(QWidget *body, Param param, int row, TextId hint)
{
    // The field gives up the end of its row to the button, so the column keeps its width.
    QWidget *field = control(param);
    // Example: a 300-wide column with a 24-wide button and a gap of 4 leaves the field 272 wide.
    field->resize(kFieldWidth - kFileButtonWidth - kFileButtonGap, field->height());
    auto *button = new QToolButton(body);
    button->setObjectName(field->objectName() + QStringLiteral("_File"));
    // right() is left plus width minus one, so adding one gives the first pixel past the field
    // before the gap.
    button->setGeometry(field->geometry().right() + 1 + kFileButtonGap, rowTop(row), kFileButtonWidth,
                        kMultiLineHeight);
    // Strong focus lets the button be reached both by Tab and by click.
    button->setFocusPolicy(Qt::StrongFocus);
    // The static cast assumes the field is a OneLineTextEdit, so only fields made by
    // addMultiLineEdit may get a button.
    auto *edit = static_cast<OneLineTextEdit *>(field);
    connect(button, &QToolButton::clicked, this, [this, edit] { loadTlsFile(edit); });
    m_bindings.append({button, TextId::TlsFileButton, hint});
    m_tabOrder.append(button);
    m_fileButtons.append(button);
}

void TFParGen::loadTlsFile(OneLineTextEdit *field)
{
    // The dialog opens in the last folder a file loaded from, or else the folder of the project's
    // settings file.
    const QString folder =
        m_tlsFolder.isEmpty() ? QFileInfo(m_project.File_ParGen).absolutePath() : m_tlsFolder;
    const QString path = prompts().openFileName(this, m_texts[TextId::TlsFileCaption], folder,
                                                m_texts[TextId::TlsFilesFilter] + QStringLiteral(";;") +
                                                    m_texts[TextId::AllFilesFilter]);
    // An empty path means the dialog was cancelled; nothing changes.
    if (path.isEmpty())
        return;
    // Only the key field takes a private key.
    const common::Expected<QString> text =
        field == control(TLS_Server_Key) ? tls::readMaterialFile(m_tlsMarks.engine()(), path, m_texts)
                                         : tls::readCertificateFile(m_tlsMarks.engine()(), path, m_texts);
    if (!text) {
        prompts().error(this, m_texts[TextId::TlsFileNotLoaded] + QDir::toNativeSeparators(path) + u'\n' +
                                  text.error());
        return;
    }
    // The folder is remembered only after a successful read.
    m_tlsFolder = QFileInfo(path).absolutePath();
    // Replacing the text schedules a settled assessment; the direct call then stops that timer and
    // judges at once.
    field->replaceText(*text);
    assessTls();
}

void TFParGen::setClock(tls::Clock clock)
{
    // A new clock can change the date findings, so the set is judged again at once.
    m_tlsMarks.setClock(std::move(clock));
    assessTls();
}

void TFParGen::setTlsEngine(tls::EngineSource engine)
{
    m_tlsMarks.setEngine(std::move(engine));
    assessTls();
}

void TFParGen::assessTls()
{
    // Stopping the timer keeps a scheduled assessment from repeating this one.
    m_tlsSettle.stop();
    // The marks stay hidden unless the TLS box is checked.
    m_tlsMarks.assess(serverSetTexts(currentValues()), checkBox(TLS_Server_Enable)->isChecked());
}

bool TFParGen::confirmTlsFindings()
{
    // With TLS off the material is not judged and saving goes ahead.
    if (!checkBox(TLS_Server_Enable)->isChecked())
        return true;
    assessTls();
    QStringList findings = m_tlsMarks.findingLines();
    // The known-certificate check runs only when the callback is set; it adds a finding when the
    // current values would lock out every client.
    if (m_anyKnownCertificate &&
        locksOutEveryClient(currentValues(), m_anyKnownCertificate(m_project.File_TLS_Known_Cert)))
        findings.append(m_texts[TextId::NoKnownCertificateEnabled]);
    // True lets saving go on: with no findings, or when the user answers yes to saving anyway.
    return findings.isEmpty() || prompts().ask(this, tls::saveAnywayQuestion(findings, m_texts));
}
