#pragma once
// The rows a weighing station reads for its whole life: the board's current line, order and parameter rows, and
// the station's own selected order. Its units (entry, reading, confirmation, reversal) read them here. UI thread.
#include <QDate>
#include <QVariant>

#include <functional>

class Dataset;

class QuadroEstacao
{
public:
    virtual ~QuadroEstacao() = default;
    // The value of a column of the board's current line, order or parameter row, and of the station's order row.
    virtual QVariant linha(const QString& campo) const = 0;
    virtual QVariant ordem(const QString& campo) const = 0;
    virtual QVariant parametro(const QString& campo) const = 0;
    virtual QVariant ordemEstacao(const QString& campo) const = 0;
    // What else the board holds for the station: its day, terminal, production place (null when it uses none),
    // process (null unless the line has production stages) and whether it read its scale parameters. `existe`:
    // there is a board at all.
    struct Dia {
        bool existe = false;
        QDate dataProducao;
        QString terminal, aliasTerminal;
        QVariant idLocalProducao, idProcesso;
        bool parametrosBalanca = false;
    };
    virtual Dia dia() const { return {}; }
    // The station's order row's value, else the board's: the order the station weighs into.
    QVariant ordemAtual(const QString& campo) const;
    // The company of the board's line (the session's company when there is none).
    QVariant empresa() const;
    // The dataset row of an order (-1 when it is not listed).
    static int linhaDaOrdem(const Dataset* d, const QVariant& idOrdemProducao);
};

// Over datasets: the board's are asked for at each read (there may be no board), the station's order is its own.
class QuadroConsultas : public QuadroEstacao
{
public:
    struct Quadro {
        const Dataset* linha = nullptr;
        const Dataset* ordem = nullptr;
        const Dataset* parametros = nullptr;
    };
    QuadroConsultas(const Dataset& ordemEstacao, std::function<Quadro()> quadro, std::function<Dia()> dia);

    QVariant linha(const QString& campo) const override;
    QVariant ordem(const QString& campo) const override;
    QVariant parametro(const QString& campo) const override;
    QVariant ordemEstacao(const QString& campo) const override;
    Dia dia() const override { return dia_(); }

private:
    const Dataset& ordemEstacao_;
    std::function<Quadro()> quadro_;
    std::function<Dia()> dia_;
};
