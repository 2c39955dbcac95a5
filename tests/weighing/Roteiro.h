#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

// Answers the modal windows that appear, in order: each step waits for a modal window of its class and acts on
// it (asynchronously, so a window it opens gets its own step). Past the deadline every modal window is hidden,
// so a test never hangs; `visto` lists what appeared and `textos` the message boxes' texts.
class Roteiro : public QObject
{
public:
    using Acao = std::function<void(QWidget*)>;
    Roteiro() : anterior_(ativo())
    {
        ativo() = this;
        relogio_.setInterval(20);
        connect(&relogio_, &QTimer::timeout, this, [this] { passo(); });
        relogio_.start();
        prazo_.start();
    }
    ~Roteiro() override { ativo() = anterior_; }
    Roteiro& quando(const char* classe, Acao acao)
    {
        passos_.push_back({QLatin1String(classe), std::move(acao)});
        return *this;
    }
    bool terminou() const { return proximo_ == passos_.size() && !emAndamento_; }
    QStringList textos;
    QStringList visto; // window classes answered, in order

private:
    // Only the newest script answers; once its steps are done, a further modal window is recorded and closed.
    static Roteiro*& ativo()
    {
        static Roteiro* r = nullptr;
        return r;
    }
    void passo()
    {
        if (ativo() != this)
            return;
        QWidget* m = QApplication::activeModalWidget();
        if (prazo_.elapsed() > 20000) {
            if (m)
                m->hide();
            return;
        }
        if (!m || m == emAndamento_) {
            candidato_ = nullptr;
            return;
        }
        if (proximo_ >= passos_.size()) {
            // Unscripted: a message box's text is kept; any other window is named in `visto` and closed, so a
            // test that expects no window sees it at once instead of waiting out the deadline. Only a window
            // still on top one tick later is closed: one whose loop was just told to end is left to end.
            if (m != candidato_) {
                candidato_ = m;
                return;
            }
            candidato_ = nullptr;
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                textos << box->text();
            } else {
                visto << QStringLiteral("(%1)").arg(QLatin1String(m->metaObject()->className()));
            }
            // Closed from its own event: a close that asks a question runs a nested loop, and inside this
            // timer's slot that loop would never see this timer again.
            emAndamento_ = m;
            QPointer<QWidget> alvo(m);
            QTimer::singleShot(0, this, [this, alvo] {
                if (alvo)
                    alvo->close();
                emAndamento_ = nullptr;
            });
            return;
        }
        if (QString::fromLatin1(m->metaObject()->className()) != passos_[proximo_].first)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(m))
            textos << box->text();
        visto << passos_[proximo_].first;
        Acao acao = passos_[proximo_++].second;
        emAndamento_ = m;
        QPointer<QWidget> alvo(m);
        QTimer::singleShot(0, this, [this, acao, alvo] {
            if (alvo)
                acao(alvo);
            emAndamento_ = nullptr;
        });
    }
    std::vector<std::pair<QString, Acao>> passos_;
    size_t proximo_ = 0;
    QTimer relogio_;
    QElapsedTimer prazo_;
    QPointer<QWidget> emAndamento_;
    QPointer<QWidget> candidato_; // an unscripted window seen on top at the last tick
    Roteiro* anterior_;
};
