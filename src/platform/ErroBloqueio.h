#pragma once
// Another station held the rows a statement needed (the production order's row, mostly) past the lock time limit:
// nothing was recorded and the operator repeats. The driver's text is kept for support.
#include "platform/Errors.h"

class ErroBloqueio : public Erro
{
public:
    explicit ErroBloqueio(const QString& tecnica);
    const QString& tecnica() const { return tecnica_; }

private:
    QString tecnica_;
};
