#pragma once
class QTextEdit;

// Font and colour dialog for the selected text of a rich text box; with the alignment flag it
// then asks for the line's alignment (0 left, 1 right, 2 centre).
void Formato_texto(QTextEdit* caja, bool conAlineacion = false);
