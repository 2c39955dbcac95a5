<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>AlimentacaoPallet</name>
    <message>
        <source>Não foi encontrado o Pallet </source>
        <translation>No se encontró el Pallet </translation>
    </message>
    <message>
        <source>, verifique se o mesmo foi desmontado!</source>
        <translation>, ¡verifique si fue desmontado!</translation>
    </message>
    <message>
        <source>É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! </source>
        <translation>¡Es necesario indicar Ignorar Pesaje en la Materia Prima de la O.P. para leer Pallets! </translation>
    </message>
    <message>
        <source>O(s) Produto(s) </source>
        <translation>El/Los Producto(s) </translation>
    </message>
    <message>
        <source> não pertence à Família </source>
        <translation> no pertenece(n) a la Familia </translation>
    </message>
</context>
<context>
    <name>PalletTendal</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no encontrado!</translation>
    </message>
</context>
<context>
    <name>Pallet</name>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
</context>
<context>
    <name>PalletAgrupadoLote</name>
    <message>
        <source>Pallet não Encontrado!</source>
        <translation>¡Pallet no encontrado!</translation>
    </message>
    <message>
        <source>Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!</source>
        <translation>No hay más etiquetas para leer en esta O.P. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>O Peso deve ser maior que zero!</source>
        <translation>¡El peso debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!</source>
        <translation>¡El peso de la etiqueta informada es menor que el peso del pesaje!</translation>
    </message>
    <message>
        <source>Falha na geração da nova pesagem!</source>
        <translation>¡Falla al generar el nuevo pesaje!</translation>
    </message>
    <message>
        <source>Atenção! É necessário informar o produto. </source>
        <translation>¡Atención! Es necesario informar el producto. </translation>
    </message>
    <message>
        <source>As caixas do lote agrupado foram alteradas por outra estação.</source>
        <translation>Las cajas del lote agrupado fueron modificadas por otra estación.</translation>
    </message>
</context>
<context>
    <name>ListaEtiquetasLidas</name>
    <message>
        <source>Foram lidas </source>
        <translation>Se leyeron </translation>
    </message>
    <message>
        <source> etiquetas. Porém foi informado </source>
        <translation> etiquetas. ¡Pero se informaron </translation>
    </message>
    <message>
        <source> peças na gancheira!</source>
        <translation> piezas en la gancheira!</translation>
    </message>
    <message>
        <source>Cancele a operação ou complete a leitura!</source>
        <translation>¡Cancele la operación o complete la lectura!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaLeituraEtiqueta</name>
    <message>
        <source>Etiquetas Lidas</source>
        <translation>Etiquetas Leídas</translation>
    </message>
    <message>
        <source>Etiqueta Manual</source>
        <translation>Etiqueta Manual</translation>
    </message>
    <message>
        <source>F12 - Manual </source>
        <translation>F12 - Manual </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancheira</translation>
    </message>
    <message>
        <source>Lidas</source>
        <translation>Leídas</translation>
    </message>
    <message>
        <source>Restantes</source>
        <translation>Restantes</translation>
    </message>
</context>
<context>
    <name>FluxoLeitura</name>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! </source>
        <translation>Es necesario informar la Forma de Entrada Lector para la lectura de Pallet! </translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>¡Etiqueta ya leída!</translation>
    </message>
    <message>
        <source>Já foram lidas todas as </source>
        <translation>Ya se leyeron todas las </translation>
    </message>
    <message>
        <source> etiquetas informadas na Gancheira!</source>
        <translation> etiquetas informadas en la Gancheira!</translation>
    </message>
    <message>
        <source>Pese o Produto ou aumente a quantidade de Peças da Gancheira.</source>
        <translation>Pese el Producto o aumente la cantidad de Piezas de la Gancheira.</translation>
    </message>
    <message>
        <source>Está iniciado a leitura de Etiquetas da Rastreabilidade!</source>
        <translation>¡Está iniciada la lectura de Etiquetas de Trazabilidad!</translation>
    </message>
    <message>
        <source>Termine esse processo para poder alterar a gancheira!</source>
        <translation>¡Termine ese proceso para poder alterar la gancheira!</translation>
    </message>
    <message>
        <source>Existem </source>
        <translation>Existen </translation>
    </message>
    <message>
        <source> Etiquetas da Rastreabilidade lidas!</source>
        <translation> Etiquetas de Trazabilidad leídas!</translation>
    </message>
    <message>
        <source>A quantidade mínima deve ser </source>
        <translation>La cantidad mínima debe ser </translation>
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
        <translation>.. Espere, ejecutando validaciones</translation>
    </message>
    <message>
        <source>Etiquetas Agrupadas por Lote</source>
        <translation>Etiquetas Agrupadas por Lote</translation>
    </message>
    <message>
        <source>OP/RP</source>
        <translation>OP/RP</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
</context>
</TS>
