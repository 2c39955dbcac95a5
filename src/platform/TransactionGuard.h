#pragma once
// "Start one unless one is open": the guard that started the transaction owns it and alone commits or rolls it
// back; a guard that joined an open transaction leaves both to the outer flow.
#include "platform/Database.h"

class TransactionGuard {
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
