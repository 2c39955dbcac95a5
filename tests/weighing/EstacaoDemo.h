#pragma once
// The demo station opened for a test through the real window: a session on the demo plant, the board on order 1,
// a TCP scale served by the test and the reader type given. Shared by the station's reading and pallet tests.
#include "TestDb.h"
#include "framework/NumEdit.h"
#include "framework/U_Mensagem.h"
#include "platform/Query.h"
#include "weighing/U_PesagemDesossa.h"
#include "weighing/U_PesagemDesossaDetalhe.h"
#include "weighing/core/Peso.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace EstacaoDemo
{

const QStringList kSessao{QStringLiteral("LANGUAGE=1"), QStringLiteral("USER NAME=operador")};

void executa(const QString& sql)
{
    Query q;
    q.sql(sql);
    q.exec();
}

// The text of the large message window.
QString textoMensagem(QWidget* w)
{
    auto* m = qobject_cast<TF_Mensagem*>(w);
    return m ? m->lblPnlMsg->text() : QString();
}

// The demo station on order 1 with a TCP scale, in mode "Leitor e Balança" unless leitor() is called.
struct Estacao {
    explicit Estacao(const QString& url, const QString& tipoLeitor) : s(url, kSessao)
    {
        servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (servidor.hasPendingConnections())
                balancas << servidor.nextPendingConnection();
        });
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1 WHERE COMUNICACAO = 'I'")
                    .arg(servidor.serverPort()));
        executa(QStringLiteral("UPDATE VALTA_PCP.PARAMETRO_BALANCA SET TIPO_LEITOR = '%1', PORTA_LEITOR = 'COM2'")
                    .arg(tipoLeitor));
        executa(QStringLiteral("UPDATE VALTA_PCP.LINHA_PRODUCAO SET FORMA_ENTRADA_PADRAO = 'A'"));
        executa(QStringLiteral("UPDATE VALTA_RH.FUNCIONARIO SET PERMITE_PESAGEM_DESOSSA_MANUAL = 1, "
                               "PERMITIR_PESAGEM_DESOSSA_AUT = 1, PESAGEM_DESOSSA_MANUAL = 1, PESAGEM_DESOSSA_LEITOR = "
                               "1"));
        F_PesagemDesossa = new TF_PesagemDesossa();
        board.reset(F_PesagemDesossa);
        board->show();
        Dataset* d = board->Q_PesagemDesossa;
        for (int i = 0; i < d->recordCount(); ++i) {
            d->moveTo(i);
            if (d->value(QStringLiteral("ID_ORDEM_PRODUCAO")).toInt() == 1)
                break;
        }
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>();
        F_PesagemDesossaDetalhe = estacao.get();
        estacao->show();
    }
    ~Estacao()
    {
        estacao.reset();
        F_PesagemDesossaDetalhe = nullptr;
        F_PesagemDesossa = nullptr;
        board.reset();
    }
    // Mode "Leitor" with the order's product given (F2).
    TF_PesagemDesossaDetalhe* leitor()
    {
        TF_PesagemDesossaDetalhe* t = estacao.get();
        t->setFormaEntrada(TF_PesagemDesossaDetalhe::Leitor);
        t->entrada().formaEntradaEscolhida();
        t->Edit3->setText(QStringLiteral("1001"));
        t->entrada().saiProduto();
        return t;
    }
    // The TCP scale: positional frame, STX, 6 digits with 3 implied decimals, E stable or M moving, CR.
    void peso(double kg, bool estavel)
    {
        if (balancas.isEmpty())
            return;
        balancas.last()->write("\x02" + QByteArray::number(qRound64(kg * 1000)).rightJustified(6, '0') +
                               (estavel ? "E" : "M") + "\r");
        balancas.last()->flush();
    }
    // A continuous scale repeats its stable frame until the station offers the weight; the confirm button is
    // clicked. The net weight registered is returned.
    int pesa(double bruto)
    {
        TF_PesagemDesossaDetalhe* t = estacao.get();
        if (!QTest::qWaitFor([&] { return !balancas.isEmpty(); }, 10000))
            return -1;
        peso(0.2, false);
        QElapsedTimer espera;
        espera.start();
        while (!t->B_Confirma->isEnabled() && espera.elapsed() < 15000) {
            peso(bruto, true);
            QTest::qWait(250);
        }
        const int liquido = Peso::kg(t->Edit2->Value()).g();
        QTest::mouseClick(t->B_Confirma, Qt::LeftButton);
        return liquido;
    }
    QTcpServer servidor;
    QList<QTcpSocket*> balancas;
    ModuleSession s;
    std::unique_ptr<TF_PesagemDesossa> board;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

} // namespace EstacaoDemo
