#pragma once
// Search dialog for report filters: parameters in a record, an active/inactive filter, optional marking of
// several rows; returns texts (the marked rows' result column, or every column of the chosen row).
#include "framework/DialogoPesquisa.h"

#include <QSet>

class QCheckBox;

struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public DialogoPesquisa
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa ParametrosPesquisa; // back to the defaults after each use
    QToolButton* B_Localiza;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QMenu* PopupMenuSelecao;
    QAction* Marcar1;
    QAction* Desmarcar1;
    QAction* MarcarTodos1;
    QAction* InverterSelecao1;

    // Runs the search with ParametrosPesquisa; empty on Cancel.
    QStringList Executar();

    bool marcado(int linhaDataset) const { return marcados_.contains(linhaDataset); }
    void marca(int linhaDataset, bool sim);
    void marcaTodos();
    void inverteMarcas();

protected:
    void ajustaCondicao(PesquisaSql::Condicao& c) override;
    void mostraModoPesquisa(bool pesquisa) override;
    void retranslateUi() override;

private:
    QString colunaAtivo() const;
    void atualizaMarcas();
    QSet<int> marcados_;
    int colunaSel_ = -1;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
