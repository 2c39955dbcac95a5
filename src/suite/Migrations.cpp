/*
 * Builds the ordered table that ties a schema version to its description and to the function that
 * works on the Schema. The functions are only declared here, so a new migration needs both a
 * declaration above and a row in the table.
 */
#include "suite/Schema.h"

// One line per migration, in version order; each lives in suite/migrations/.
void migracao001Base(Schema&);
void migracao002Producao(Schema&);
void migracao003Dispositivos(Schema&);
void migracao004Usuarios(Schema&);
void migracao005Estacao(Schema&);
void migracao006Sessao(Schema&);
void migracao007Etiquetas(Schema&);
void migracao008Estoque(Schema&);
void migracao009Registro(Schema&);
void migracao010Rastreio(Schema&);
void migracao011RecepcaoMaterial(Schema&);
void migracao012Retorno(Schema&);
void migracao013PacotesGrf(Schema&);
void migracao015EstornoEtiquetas(Schema&);
void migracao016Pallet(Schema&);
void migracao017RastreabilidadeRendimento(Schema&);

// Hands out a reference to one table that lives until the program ends, so callers may keep the
// reference and no copy is made.
const std::vector<Migration>& migrations()
{
    // Built on the first call, and only once even if several threads make that call together. Rows
    // must be added in ascending order, but a version is not a position: 13 is followed by 15, so
    // version 15 sits at index 13. Look a migration up by its number, not by computing an index.
    static const std::vector<Migration> all = {
        {1, "base: sessão, empresa, configuração, sequências, mensagens de erro", migracao001Base},
        {2, "produção: linhas, ordens, tabelas PCP, pesagens", migracao002Producao},
        {3, "dispositivos: balanças, leitores, portas", migracao003Dispositivos},
        {4, "usuários da aplicação e direitos", migracao004Usuarios},
        {5, "estação de pesagem: funcionários, espécies, recipientes, famílias, lotes", migracao005Estacao},
        {6, "sessão: chave por sessão, contabilização por sessão", migracao006Sessao},
        {7, "etiquetas: layouts, registros, campos, destinos de abate", migracao007Etiquetas},
        {8, "estoque: caixas, quarteios, movimentos, registros de abate, número único por ordem", migracao008Estoque},
        {9, "registro das pesagens: regra de quarteio automático, quarteios gerados", migracao009Registro},
        {10, "rastreio: dias, idades, procedências, desclassificação, câmaras, bloqueios", migracao010Rastreio},
        {11, "recepção: materiais recebidos", migracao011RecepcaoMaterial},
        {12, "retorno de matéria-prima, segunda via, etapas do gerador de etiquetas", migracao012Retorno},
        {13, "pacotes GRF: pacotes, arquivos, envios às impressoras", migracao013PacotesGrf},
        {15, "estorno: tara da caixa antes da pesagem da gancheira; máscaras numéricas das etiquetas",
         migracao015EstornoEtiquetas},
        {16, "pallets: linhas de produto (tendal), caixas por tabela e por recepção", migracao016Pallet},
        {17, "rastreabilidade e rendimento: grupos de matéria-prima, composição, carcaças pesadas, grupos",
         migracao017RastreabilidadeRendimento},
    };
    return all;
}
