<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>RegistroPesagem</name>
    <message>
        <source>Esta caixa já foi consumida por outra pesagem! A peça não foi registrada.</source>
        <translation>¡Esta caja ya fue consumida por otro pesaje! La pieza no fue registrada.</translation>
    </message>
</context>
<context>
    <name>ConfirmacaoPesagem</name>
    <message>
        <source>Nenhuma peça foi registrada! O peso não foi confirmado.</source>
        <translation>¡Ninguna pieza fue registrada! El peso no fue confirmado.</translation>
    </message>
</context>
<context>
    <name>DespachoLeitura</name>
    <message>
        <source>Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! </source>
        <translation>¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! </translation>
    </message>
    <message>
        <source>Operação não permitida! Com a Gancheira de mais de uma peça marcada, a etiqueta de um quarto não pode ser lida. Leia a etiqueta da Gancheira ou desmarque a Gancheira.</source>
        <translation>¡Operación no permitida! Con el Gancho de más de una pieza marcado, no se puede leer la etiqueta de un cuarto. Lea la etiqueta del Gancho o desmarque el Gancho.</translation>
    </message>
</context>
</TS>
