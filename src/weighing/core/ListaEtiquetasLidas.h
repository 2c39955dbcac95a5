#pragma once
// The hook-rack label list behind "Etiquetas Lidas": the quarter labels read for one hook rack, in order, with the
// expected, read and missing counts, and the rules of its typed entry, OK and Cancel. It holds no reading logic:
// every label goes through the station's reading, which appends it here once it passed its checks; a complete
// list starts the weighing, and the confirmation registers one box per row (rowsRegistro). Never written to the
// database. One owner (the station); UI thread; `mudou` after every change.
#include "weighing/core/RegistroPesagem.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// One row of qEtq.
struct EtiquetaLida {
    QVariant idRegistroAbate;
    int idEtiqueta = 0; // 1 for the first label read; each new row = row count + 1
    QVariant idEspecie, idTipificacao, idQualidade;
    QString codbarEtiqueta; // as read, at most 40 characters
    QVariant banda, tipoPeca, idCarcacaPesagem, idEnderecoAlmoxarifado;
    QVariant sequencialProduto; // the station's current product
    QVariant idOrdemProducao;   // the station's order
    QVariant idLoteEntrada;     // the box the reading found for the label
};

// What the station's settings say about typed entry: "F12 - Manual " ticked at the station, its entry mode, the
// reader type ("L": typed reader).
struct EntradaEstacao {
    bool manualMarcado = false;
    int formaEntrada = 0; // 2 "Leitor", 3 "Leitor e Balança"
    QString tipoLeitor;
    // Typed entry is forced on (the window's box ticked and locked), and the edit takes the focus again after
    // each accepted label.
    bool leitorDigitado() const
    {
        return (formaEntrada == 2 || formaEntrada == 3) && tipoLeitor.trimmed().toUpper() == QLatin1String("L");
    }
    bool manualForcado() const { return manualMarcado && leitorDigitado(); }
};

class ListaEtiquetasLidas : public QObject
{
    Q_OBJECT
public:
    enum class Resultado { Nenhum, Ok, Cancelado }; // the window's modal result
    enum class Acrescimo { Aceita, Repetida, Cheia, Invalida };

    explicit ListaEtiquetasLidas(QObject* parent = nullptr) : QObject(parent) {}

    // qtd_registros: the hook-rack piece count (0 at creation).
    int qtdRegistros() const { return qtdRegistros_; }
    void setQtdRegistros(int n);
    int lidas() const { return int(linhas_.size()); }
    int restantes() const { return qtdRegistros_ - lidas(); }
    // Every expected label was read: the station starts the weighing.
    bool completa() const { return qtdRegistros_ > 0 && lidas() >= qtdRegistros_; }
    bool contem(const QString& codbar) const;
    // Appends a label the station's reading accepted, numbered count + 1. Refused: a code already in the list,
    // a list already complete, an empty or over-long code.
    Acrescimo acrescenta(EtiquetaLida e);
    const std::vector<EtiquetaLida>& linhas() const { return linhas_; }
    // The rows as the registration takes them: piece i is the row whose ID_ETIQUETA is i.
    std::vector<EtiquetaGancheira> linhasRegistro() const;

    // The counters as the window shows them ("000").
    static QString contador(int n);

    // A typed label (edtCodBarManualExit): trimmed, handed to the station's reader path. Nothing (empty text),
    // refused (the text stays in the edit) or accepted (the edit is cleared).
    enum class Digitada { Nada, Recusada, Aceita };
    Digitada entradaDigitada(const QString& texto, const std::function<void(const QString&)>& lerCodigoBarraAcumulado);

    // OK: an incomplete list stays open with this message (empty: accepted, result Ok).
    QString confirmar();
    static QString textoIncompleta(int lidas, int esperadas);
    // Cancel: result Cancelado; the rows stay until the station frees the list.
    void cancelar();
    Resultado resultado() const { return resultado_; }

signals:
    void mudou();

private:
    std::vector<EtiquetaLida> linhas_;
    int qtdRegistros_ = 0;
    Resultado resultado_ = Resultado::Nenhum;
};
