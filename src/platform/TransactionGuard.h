#pragma once
// "Start one unless one is open": the guard that started the transaction owns it and alone commits or rolls it
// back; a guard that joined an open transaction leaves both to the outer flow.
#include "platform/Database.h"

#include <QDebug>
#include <functional>

class TransactionGuard
{
public:
    explicit TransactionGuard(Database& db = Database::dataBase()) : db_(db)
    {
        if (!db_.inTransaction()) {
            db_.startTransaction();
            owner_ = true;
        }
    }
    ~TransactionGuard()
    {
        if (owner_ && !done_) {
            try {
                db_.rollback();
            } catch (...) {
                // a failed rollback leaves nothing to undo; the original error is already travelling
            }
        }
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool owner() const { return owner_; }
    void commit()
    {
        if (owner_ && !done_) {
            db_.commit();
            done_ = true;
        }
    }
    // Commits a unit of work that can tell whether it was recorded: when the link falls during the COMMIT, the
    // link is re-opened and `gravado` reads back what the unit wrote. Recorded: success. Not recorded:
    // ErroGravacaoNaoConcluida. No way to read back: ErroGravacaoIncerta. The work is never repeated here.
    void commit(const std::function<bool(Database&)>& gravado)
    {
        if (!owner_ || done_)
            return;
        try {
            db_.commit();
            done_ = true;
        } catch (const ErroGravacaoIncerta& incerta) {
            done_ = true;
            bool registrado = false;
            try {
                db_.verificaConexao();
                db_.aguardaSessaoAnterior();
                registrado = gravado(db_);
            } catch (const std::exception& e) {
                qWarning().noquote() << "COMMIT outcome unknown; read-back failed:" << e.what();
                throw incerta;
            }
            if (!registrado)
                throw ErroGravacaoNaoConcluida(incerta.tecnica());
            qWarning().noquote() << "Link fell during COMMIT; read-back shows the work recorded";
        }
    }
    void rollback()
    {
        if (owner_ && !done_) {
            done_ = true;
            db_.rollback();
        }
    }

private:
    Database& db_;
    bool owner_ = false;
    bool done_ = false;
};
