<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ComposicaoClassica</name>
    <message>
        <source>O campo %1 do layout tem %2 inválido: '%3'. Por favor verifique.</source>
        <translation>El campo %1 del layout tiene %2 inválido: '%3'. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Configurar</source>
        <translation>Configurar</translation>
    </message>
</context>
</TS>
