#pragma once
// Destination-market and origin checks of the carcass behind a label: slaughter date, pH, maturation,
// disqualification, chronology, origins allowed by the order's destinations and by the order itself. No widgets:
// a refusal goes to the station's InterfaceLeitura (text, font, style, error sound) and sets the station fields
// of EstadoLeitura as a check refusal does (v_erro, erroUSB with a typed reader, the label edit re-armed when
// "F12 - Manual " is ticked). UI thread; reads only, inside the caller's transaction when one is open.
//
// Callers outside the reading (the confirmation, the registration, pallet reading) use:
//   VerificacaoDestino v(db, contexto, estado, interface);
//   bool v.validarExigenciasDestino(const QString& lado);     // "1", "2" or a letter; false: refused
//   bool v.validarExigenciasDestinoCaixa(const QString& numeroCaixa, qlonglong idRegistroAbate,
//                                        const QString& lado, qlonglong idCarcacaPesagem); // false: refused
//   bool v.validarProcedenciaOrdem();                         // true: the origin is refused
//   bool v.exigeDataAbateIgual();
//   std::optional<QDate> v.dataAbateExigida();               // the read box's date the order's must equal
#include "platform/Database.h"
#include "weighing/core/EstadoLeitura.h"

#include <optional>

class VerificacaoDestino
{
public:
    VerificacaoDestino(Database& db, const ContextoLeitura& contexto, EstadoLeitura& estado, InterfaceLeitura& ui);

    bool validarExigenciasDestino(const QString& lado);
    bool validarExigenciasDestinoCaixa(const QString& numeroCaixa, qlonglong idRegistroAbate, const QString& lado,
                                       qlonglong idCarcacaPesagem);
    bool validarProcedenciaOrdem();
    bool exigeDataAbateIgual();
    // The slaughter date of the read box (EstadoLeitura::caixa) when the order's must equal it: the box has a date,
    // no quarter of a slaughter record, and the destination asks for the same date. Null otherwise.
    std::optional<QDate> dataAbateExigida();
    // The order's destination row (verificaDestino) as the last check read it; empty before any check.
    const QVariantMap& destino() const { return destino_; }

private:
    bool exigencias(const QString& letra, const QString& numeroCaixa);
    bool recusa(const QString& texto, int fonte, EstiloRecusa estilo = EstiloRecusa::TextoGrande,
                bool marcaGancheira = false);

    Database& db_;
    const ContextoLeitura& ctx_;
    EstadoLeitura& estado_;
    InterfaceLeitura& ui_;
    QVariantMap destino_;
};
