<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>DespachoLeitura</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! </source>
        <translation>The weighing cannot be started/reversed! </translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção Tendal ativa  para a empresa </source>
        <translation>There is no active tendal production order  for company </translation>
    </message>
    <message>
        <source> !</source>
        <translation> !</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>Operation not allowed! Product not set up for production movement by label!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem "Devolução" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a "Return" that is still open! The return must be finished before this label can leave!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( </source>
        <translation>Operation not allowed! The production order's tracking differs from the tracking of the label read ( </translation>
    </message>
    <message>
        <source> ) !</source>
        <translation> ) !</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>Label not found in stock!</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>Hook label not found in the system! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em </source>
        <translation>The hook label was already dismantled on </translation>
    </message>
    <message>
        <source> pelo usuário </source>
        <translation> by user </translation>
    </message>
    <message>
        <source>! </source>
        <translation>! </translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (</source>
        <translation>Label reading disabled in production order (</translation>
    </message>
    <message>
        <source>) para esta Matéria-Prima!</source>
        <translation>) for this raw material!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>The entry mode "Leitor" is needed to read a hook label! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>The entry mode "Leitor e Balança" is needed to read products grouped by lot! </translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (</source>
        <translation>Operation not allowed! Product past its expiry date (</translation>
    </message>
    <message>
        <source>)! Verifique!</source>
        <translation>)! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the production blocking process inside this pallet! Check!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: "</source>
        <translation>Operation not allowed! The label is in the returns store: "</translation>
    </message>
    <message>
        <source>". É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>". Quality control must be finished to transfer this label to the production store!</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto </source>
        <translation>The label does not belong to the selected product! Label of product </translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source>Código de Barras com Banda (</source>
        <translation>Barcode with side (</translation>
    </message>
    <message>
        <source>) Inválida!</source>
        <translation>) Invalid!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>Invalid label!</translation>
    </message>
</context>
<context>
    <name>VerificacaoDestino</name>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!</source>
        <translation>The label read was not printed by the quarter weighing!</translation>
    </message>
    <message>
        <source>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !</source>
        <translation>The data needed to check the requirements of the destination given in the sales order items of this production order cannot be obtained!</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>This label cannot be read in this production order!</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>Operation not allowed!</translation>
    </message>
    <message>
        <source>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
        <translation>This carcass belongs to a lot disqualified for the destination market </translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.</source>
        <translation>The origins of the destination market given in the items of this production order are not set up.</translation>
    </message>
    <message>
        <source>Acesse o cadastro de "Destino Abate" e informe as procedências permitidas!!!</source>
        <translation>Open the "Destino Abate" register and enter the allowed origins!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino "</source>
        <translation>The destination market "</translation>
    </message>
    <message>
        <source>" - </source>
        <translation>" - </translation>
    </message>
    <message>
        <source> da O.V. não permite carcaças habilitada para "</source>
        <translation> of the sales order does not allow carcasses enabled for "</translation>
    </message>
    <message>
        <source>" da O.V. não permite a Classificação Chile "</source>
        <translation>" of the sales order does not allow Chile classification "</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba "Lote Matéria-Prima".</source>
        <translation>Operation not allowed! The slaughter date of the production order must be given on the "Lote Matéria-Prima" tab.</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (</source>
        <translation>The slaughter date of the production order (</translation>
    </message>
    <message>
        <source>) não é a mesma do abate da carcaça (</source>
        <translation>) is not the carcass slaughter date (</translation>
    </message>
    <message>
        <source>). </source>
        <translation>). </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais!</source>
        <translation>And the sales order destination requires these dates to be equal!</translation>
    </message>
    <message>
        <source>E o destino M.I. exige que essas datas sejam iguais!</source>
        <translation>And the domestic destination requires these dates to be equal!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!</source>
        <translation>pH not entered for this carcass!</translation>
    </message>
    <message>
        <source>Data Abate: </source>
        <translation>Slaughter date: </translation>
    </message>
    <message>
        <source>Sequência: </source>
        <translation>Sequence: </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!</source>
        <translation>This carcass is not classified by pH!</translation>
    </message>
    <message>
        <source>PH Carcaça = </source>
        <translation>Carcass pH = </translation>
    </message>
    <message>
        <source>PH Mercado Destino = </source>
        <translation>Destination market pH = </translation>
    </message>
    <message>
        <source> a </source>
        <translation> to </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" - Exportável na Digitação de PH. </source>
        <translation>This carcass is not classified as "EX" - Exportable in the pH entry. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>And the sales order destination requires the pH to be checked.!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" ou "NR" - Exportável ou Não Exportável na Digitação de PH. </source>
        <translation>This carcass is not classified as "EX" or "NR" - Exportable or Not Exportable in the pH entry. </translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>The carcass belongs to a chamber NOT marked as matured in the pH entry!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - </source>
        <translation>The maturation time - </translation>
    </message>
    <message>
        <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
        <translation> hour(s) -  is longer than the interval between closing and opening of chamber (</translation>
    </message>
    <message>
        <source>) - </source>
        <translation>) - </translation>
    </message>
    <message>
        <source> hora(s) -. </source>
        <translation> hour(s) -. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>And the sales order destination requires it to be greater or equal.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino </source>
        <translation>Operation not allowed! The carcass was disqualified for the destination market </translation>
    </message>
    <message>
        <source>Motivo(s) :</source>
        <translation>Reason(s) :</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(</source>
        <translation>This carcass has a chronology(</translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source>) não válida para o Destino da Ordem de Venda que prevê Cronologia de "</source>
        <translation>) not valid for the sales order destination, which expects a chronology of "</translation>
    </message>
    <message>
        <source> à </source>
        <translation> to </translation>
    </message>
    <message>
        <source>". </source>
        <translation>". </translation>
    </message>
    <message>
        <source>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>The sales order destination requires a valid chronology!!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>No origin allowed for this production order! Please check.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é "</source>
        <translation>This raw material cannot be entered, its origin is "</translation>
    </message>
    <message>
        <source>" e não está permitida para esta Ordem de Produção! Procedências permitidas: (</source>
        <translation>" and is not allowed for this production order! Allowed origins: (</translation>
    </message>
</context>
<context>
    <name>VerificacaoEtiqueta</name>
    <message>
        <source>Operação não permitida.</source>
        <translation>Operation not allowed.</translation>
    </message>
    <message>
        <source> A Etiqueta lida pertence à Gancheira </source>
        <translation> The label read belongs to hook </translation>
    </message>
    <message>
        <source> !</source>
        <translation> !</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>Invalid barcode!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem "Devolução" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a "Return" that is still open! The return must be finished before this label can leave!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( </source>
        <translation>Operation not allowed! The production order's tracking differs from the tracking of the label read ( </translation>
    </message>
    <message>
        <source> ) !</source>
        <translation> ) !</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>This quarter label can only be read in the Reader/Scale option!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF </source>
        <translation>Recording SIF is not allowed </translation>
    </message>
    <message>
        <source>O lote de Matéria-Prima </source>
        <translation>Raw-material lot </translation>
    </message>
    <message>
        <source>, da Ordem de Produção </source>
        <translation>, of production order </translation>
    </message>
    <message>
        <source> pertence ao SIF </source>
        <translation> belongs to SIF </translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>Label does not exist!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>Label already read in deboning!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1) inside this pallet! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>Operation not allowed! Product past its expiry date (%1)! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the production blocking process inside this pallet! Check!</translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( </source>
        <translation>This label has no physical reception entry and the raw material has reception ( </translation>
    </message>
    <message>
        <source>) </source>
        <translation>) </translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (</source>
        <translation>This label has a physical reception entry (</translation>
    </message>
    <message>
        <source>) e a matéria-prima Informada está com à ( </source>
        <translation>) and the raw material given has ( </translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>The label read was not found in the system!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>Attention, the product weight cannot be zero or less! Check!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>This product is not registered as raw material in any active production order! Check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP </source>
        <translation>Operation not allowed! In order </translation>
    </message>
    <message>
        <source> foi indicado que a Materia-Prima </source>
        <translation> the raw material </translation>
    </message>
    <message>
        <source> precisa ser do tipo sobra de produção!</source>
        <translation> must be production leftover!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP </source>
        <translation>Operation not allowed! The label read is production leftover and in order </translation>
    </message>
    <message>
        <source> deve ser de produção normal!</source>
        <translation> must be of normal production!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>Operation not allowed! The label's piece count is greater than the maximum set in the production parameters.</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>The product must be given!</translation>
    </message>
    <message>
        <source>Data de Abate lido(</source>
        <translation>Slaughter date read(</translation>
    </message>
    <message>
        <source>) diferente da Matéria-Prima Informada na OP!</source>
        <translation>) differs from the raw material given in the order!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>Invalid label!</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>Operation not allowed!</translation>
    </message>
    <message>
        <source>Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada "Leitor e Balança"!</source>
        <translation>To read a traceability label the entry mode must be "Leitor e Balança"!</translation>
    </message>
    <message>
        <source>CodBar deve ter 16 posições!</source>
        <translation>The barcode must have 16 positions!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (</source>
        <translation>Barcode with origin (</translation>
    </message>
    <message>
        <source>) Inválida!</source>
        <translation>) Invalid!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (</source>
        <translation>Barcode with side (</translation>
    </message>
    <message>
        <source>Registro Abate(</source>
        <translation>Slaughter record(</translation>
    </message>
    <message>
        <source>) Inválido!</source>
        <translation>) Invalid!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>Label already read!</translation>
    </message>
    <message>
        <source>Registro Abate (</source>
        <translation>Slaughter record (</translation>
    </message>
    <message>
        <source>) não encontrado!</source>
        <translation>) not found!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>No carcass weighing was found for this label!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence ao abate de "</source>
        <translation>This label belongs to the slaughter of "</translation>
    </message>
    <message>
        <source>", diferente da data de abate informada no lote "</source>
        <translation>", other than the slaughter date given in the lot "</translation>
    </message>
    <message>
        <source>"!</source>
        <translation>"!</translation>
    </message>
    <message>
        <source>Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>No quarter was produced for this label!</translation>
    </message>
</context>
</TS>
