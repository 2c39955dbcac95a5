<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ComposicaoClassica</name>
    <message>
        <source>O campo %1 do layout tem %2 inválido: '%3'. Por favor verifique.</source>
        <translation>Layout field %1 has an invalid %2: '%3'. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of Label Layout (%1) is empty. Please check.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Configurar</source>
        <translation>Set up</translation>
    </message>
</context>
</TS>
