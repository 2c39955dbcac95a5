<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>LocalizacaoOrdem</name>
    <message>
        <source>Data de Abate lido(</source>
        <translation>Slaughter date read (</translation>
    </message>
    <message>
        <source>) diferente da Matéria-Prima Informada na OP!</source>
        <translation>) differs from the raw material given in the production order!</translation>
    </message>
    <message>
        <source>O Lote (</source>
        <translation>Lot (</translation>
    </message>
    <message>
        <source>) Sequência ( </source>
        <translation>) Sequence ( </translation>
    </message>
    <message>
        <source> ) deste Produto não está cadastrado na Matéria-Prima da OP </source>
        <translation> ) of this product is not registered in the raw material of production order </translation>
    </message>
    <message>
        <source>! Verifique!</source>
        <translation>! Check!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima </source>
        <translation>Operation not allowed! There is more than one active production order for the raw material </translation>
    </message>
</context>
</TS>
