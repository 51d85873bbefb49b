#pragma once

class QAction;
class QLineEdit;

// Masks a password field and adds an eye at its right end that shows the password while it is
// toggled on. The action is named after the field ("A_Reveal_" + the field's name without "E_").
QAction *addPasswordReveal(QLineEdit *field);

// Masks the field again.
void hidePassword(QAction *reveal);
