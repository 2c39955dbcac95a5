#pragma once
class QWidget;
// Enables or disables the data-entry controls inside a container; plain edit boxes turn read-only instead, so
// their text can still be selected and copied; other edits (numeric, dates) are disabled.
void HabilitaControles(QWidget* container, bool habilitar);
