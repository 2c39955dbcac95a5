#pragma once
// How device routines show their warnings and errors. The core has no windows: the window layer installs a
// presenter that shows message boxes; without one the texts go to the log. UI thread only.
#include <QString>

class ApresentadorDispositivos
{
public:
    enum class Tipo { Advertencia, Erro };
    virtual ~ApresentadorDispositivos() = default;
    // A modal message box with the warning icon and a title.
    virtual void caixaAdvertencia(const QString& titulo, const QString& texto) = 0;
    // A message dialog of the given type with an OK button (no title of its own).
    virtual void dialogo(Tipo tipo, const QString& texto) = 0;
};

// Installs the presenter (not owned); nullptr returns to logging.
void DefineApresentadorDispositivos(ApresentadorDispositivos* apresentador);
ApresentadorDispositivos& ApresentadorAtual();
