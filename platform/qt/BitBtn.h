#pragma once
// The platform's OK and Cancel buttons: a push button of a kind gets the
// kind's caption, glyph and role (OK is the default button).

class QPushButton;

enum class TBitBtnKind { bkOK, bkCancel };

void SetBitBtnKind(QPushButton& Button, TBitBtnKind Kind);
