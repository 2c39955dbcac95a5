/*
 * Keeps the labels read for one hook rack in memory and decides when that set may be confirmed.
 * Typed text goes through a callback that should append to this same list, and the growth of the
 * list tells whether it was taken. Changes to the rows, the expected count or the result end in
 * `mudou`, emitted once the new state is in place.
 */
#include "weighing/core/ListaEtiquetasLidas.h"

#include <QCoreApplication>

void ListaEtiquetasLidas::setQtdRegistros(int n)
{
    qtdRegistros_ = std::max(n, 0);
    emit mudou();
}

bool ListaEtiquetasLidas::contem(const QString& codbar) const
{
    for (const EtiquetaLida& e : linhas_)
        if (e.codbarEtiqueta == codbar)
            return true;
    return false;
}

ListaEtiquetasLidas::Acrescimo ListaEtiquetasLidas::acrescenta(EtiquetaLida e)
{
    // The checks run from bad code to duplicate to full list, so a repeated label on a complete
    // list reports Repetida, not Cheia. With an expected count of 0, completa() is false and rows
    // are taken without limit.
    if (e.codbarEtiqueta.isEmpty() || e.codbarEtiqueta.size() > 40)
        return Acrescimo::Invalida;
    if (contem(e.codbarEtiqueta))
        return Acrescimo::Repetida;
    if (completa())
        return Acrescimo::Cheia;
    e.idEtiqueta = lidas() + 1;
    linhas_.push_back(std::move(e));
    emit mudou();
    return Acrescimo::Aceita;
}

std::vector<EtiquetaGancheira> ListaEtiquetasLidas::linhasRegistro() const
{
    std::vector<EtiquetaGancheira> r;
    for (const EtiquetaLida& e : linhas_) {
        EtiquetaGancheira g;
        g.idEtiqueta = e.idEtiqueta;
        g.idOrdemProducao = e.idOrdemProducao;
        g.idQualidadeCarcaca = e.idQualidade;
        g.idTipificacaoGado = e.idTipificacao;
        g.idEspecieGado = e.idEspecie;
        g.sequencialProduto = e.sequencialProduto;
        g.idRegistroAbate = e.idRegistroAbate;
        g.banda = e.banda;
        g.tipoPeca = e.tipoPeca;
        g.codigoBarras = e.codbarEtiqueta;
        g.idLoteEntrada = e.idLoteEntrada;
        g.idCarcacaPesagem = e.idCarcacaPesagem;
        r.push_back(g);
    }
    return r;
}

QString ListaEtiquetasLidas::contador(int n)
{
    // 7 becomes "007"; 1234 keeps its four digits.
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

ListaEtiquetasLidas::Digitada
ListaEtiquetasLidas::entradaDigitada(const QString& texto,
                                     const std::function<void(const QString&)>& lerCodigoBarraAcumulado)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return Digitada::Nada;
    // Only the row count is compared, so the callback must append before it returns; an empty
    // callback gives Recusada.
    const int antes = lidas();
    if (lerCodigoBarraAcumulado)
        lerCodigoBarraAcumulado(codigo);
    return lidas() == antes ? Digitada::Recusada : Digitada::Aceita;
}

QString ListaEtiquetasLidas::textoIncompleta(int lidas, int esperadas)
{
    const auto tr = [](const char* t) { return QCoreApplication::translate("ListaEtiquetasLidas", t); };
    return tr("Foram lidas ") + QString::number(lidas) + tr(" etiquetas. Porém foi informado ") +
           QString::number(esperadas) + tr(" peças na gancheira!") + u'\n' +
           tr("Cancele a operação ou complete a leitura!");
}

QString ListaEtiquetasLidas::confirmar()
{
    // An expected count of 0 passes even with no rows; 3 read of 4 returns the message and leaves
    // the result as it was.
    if (lidas() < qtdRegistros_)
        return textoIncompleta(lidas(), qtdRegistros_);
    resultado_ = Resultado::Ok;
    emit mudou();
    return QString();
}

void ListaEtiquetasLidas::cancelar()
{
    resultado_ = Resultado::Cancelado;
    emit mudou();
}
