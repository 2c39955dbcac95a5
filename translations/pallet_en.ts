<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AlimentacaoPallet</name>
    <message>
        <source>Não foi encontrado o Pallet </source>
        <translation>Pallet </translation>
    </message>
    <message>
        <source>, verifique se o mesmo foi desmontado!</source>
        <translation> was not found, check whether it was dismantled!</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>Set Ignore Weighing on the order's raw material to read pallets! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) </source>
        <translation>Product(s) </translation>
    </message>
    <message>
        <source> não pertence à Família </source>
        <translation> do not belong to family </translation>
    </message>
</context>
<context>
    <name>PalletTendal</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not found!</translation>
    </message>
</context>
<context>
    <name>Pallet</name>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problems confirming the process. Process cancelled!</translation>
    </message>
</context>
<context>
    <name>PalletAgrupadoLote</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>Pallet not found!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>There are no more labels to read in this order. Please check!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>The weight must be greater than zero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>The label's weight is less than the weighed weight!</translation>
    </message>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>Failed to create the new weighing!</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>Attention! The product must be entered. </translation>
    </message>
    <message>
        <source>As caixas do lote agrupado foram alteradas por outra estação.</source>
        <translation>The grouped lot's boxes were changed by another station.</translation>
    </message>
</context>
<context>
    <name>ListaEtiquetasLidas</name>
    <message>
        <source>Foram lidas </source>
        <translation></translation>
    </message>
    <message>
        <source> etiquetas. Porém foi informado </source>
        <translation> labels were read, but </translation>
    </message>
    <message>
        <source> peças na gancheira!</source>
        <translation> pieces were entered for the hook rack!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>Cancel the operation or complete the reading!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Labels Read</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Manual Label</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Remaining</translation>
    </message>
</context>
<context>
    <name>FluxoLeitura</name>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>The entry mode "Leitor" is needed to read a pallet label! </translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>Label already read!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as </source>
        <translation>All </translation>
    </message>
    <message>
        <source> etiquetas informadas na Gancheira!</source>
        <translation> labels given for the hook rack were already read!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Weigh the product or raise the hook rack's piece count.</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
        <translation>The reading of traceability labels has started!</translation>
    </message>
    <message>
        <source>Termine esse processo para poder alterar a gancheira!</source>
        <translation>Finish it before changing the hook rack!</translation>
    </message>
    <message>
        <source>Existem </source>
        <translation>There are </translation>
    </message>
    <message>
        <source> Etiquetas da Rastreabilidade lidas!</source>
        <translation> traceability labels read!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser </source>
        <translation>The least count is </translation>
    </message>
    <message>
        <source>!</source>
        <translation>!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalhe</name>
    <message>
        <source>.. Aguarde executando validações</source>
        <translation>.. Please wait, running checks</translation>
    </message>
    <message>
        <source>Etiquetas Agrupadas por Lote</source>
        <translation>Labels Grouped by Lot</translation>
    </message>
    <message>
        <source>OP/RP</source>
        <translation>OP/RP</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
</context>
</TS>
