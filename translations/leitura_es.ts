<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>DespachoLeitura</name>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Problemas ao confirmar processo. Processo cancelado!</source>
        <translation>Problemas al confirmar el proceso. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>Não é possível iniciar/estornar a pesagem! </source>
        <translation>¡No es posible iniciar/revertir el pesaje! </translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção Tendal ativa  para a empresa </source>
        <translation>No existe Orden de Producción Tendal activa  para la empresa </translation>
    </message>
    <message>
        <source> !</source>
        <translation> !</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto não configurado para utilizar movimentação da produção com Etiqueta!</source>
        <translation>¡Operación no permitida! Producto no configurado para utilizar movimiento de producción con etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem "Devolução" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! Esta etiqueta es de origen "Devolución" y la misma se encuentra abierta! ¡Es necesario concluir la devolución para efectuar la salida de esta etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( </source>
        <translation>¡Operación no permitida! El rastreo de la Orden de Producción es divergente del rastreo de la etiqueta leída ( </translation>
    </message>
    <message>
        <source> ) !</source>
        <translation> ) !</translation>
    </message>
    <message>
        <source>Etiqueta não localizada no estoque!</source>
        <translation>¡Etiqueta no localizada en el stock!</translation>
    </message>
    <message>
        <source>A Etiqueta de Gancheira não Encontrada no Sistema! </source>
        <translation>¡Etiqueta de Gancheira no encontrada en el sistema! </translation>
    </message>
    <message>
        <source>Etiqueta da Gancheira já foi desmontada em </source>
        <translation>La etiqueta de la Gancheira ya fue desmontada en </translation>
    </message>
    <message>
        <source> pelo usuário </source>
        <translation> por el usuario </translation>
    </message>
    <message>
        <source>! </source>
        <translation>! </translation>
    </message>
    <message>
        <source>Leitura de Etiqueta desativada na Ordem de Produção (</source>
        <translation>Lectura de etiqueta desactivada en la Orden de Producción (</translation>
    </message>
    <message>
        <source>) para esta Matéria-Prima!</source>
        <translation>) para esta Materia Prima!</translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! </source>
        <translation>¡Es necesario informar la forma de entrada Lector para la lectura de etiquetas de Gancheira! </translation>
    </message>
    <message>
        <source>É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! </source>
        <translation>¡Es necesario informar la forma de entrada Lector y Balanza para la lectura de productos agrupados por lote! </translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (</source>
        <translation>¡Operación no permitida! Producto con fecha de validez vencida (</translation>
    </message>
    <message>
        <source>)! Verifique!</source>
        <translation>)! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! Este producto fue bloqueado por el proceso de Bloqueo de Producción dentro de este pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: "</source>
        <translation>¡Operación no permitida! La etiqueta se encuentra en el Almacén de Devolución: "</translation>
    </message>
    <message>
        <source>". É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>". Es necesario finalizar el Control de Calidad para transferir esta etiqueta al Almacén de Producción!</translation>
    </message>
    <message>
        <source>Etiqueta não pertence ao produto selecionado! Etiqueta do produto </source>
        <translation>¡La etiqueta no pertenece al producto seleccionado! Etiqueta del producto </translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source>Código de Barras com Banda (</source>
        <translation>Código de barras con banda (</translation>
    </message>
    <message>
        <source>) Inválida!</source>
        <translation>) Inválida!</translation>
    </message>
    <message>
        <source>Etiqueta Inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
</context>
<context>
    <name>VerificacaoDestino</name>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!</source>
        <translation>¡La etiqueta leída no fue generada por el pesaje de cuarteo!</translation>
    </message>
    <message>
        <source>Não é possível obter dados necessários para validação de exigências do destino informado nos Itens da Ordem de Venda desta O.P. !</source>
        <translation>¡No es posible obtener los datos necesarios para validar las exigencias del destino informado en los ítems de la Orden de Venta de esta O.P.!</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser lida nesta O.P.!</source>
        <translation>¡Esta etiqueta no puede leerse en esta O.P.!</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>¡Operación no permitida!</translation>
    </message>
    <message>
        <source>Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
        <translation>Esta canal pertenece a un lote descalificado para el Mercado de Destino </translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.</source>
        <translation>No están parametrizadas las procedencias del Mercado Destino informado en los ítems de esta Orden de Producción.</translation>
    </message>
    <message>
        <source>Acesse o cadastro de "Destino Abate" e informe as procedências permitidas!!!</source>
        <translation>¡Acceda al registro de "Destino Abate" e informe las procedencias permitidas!!!</translation>
    </message>
    <message>
        <source>O Mercado Destino "</source>
        <translation>El Mercado Destino "</translation>
    </message>
    <message>
        <source>" - </source>
        <translation>" - </translation>
    </message>
    <message>
        <source> da O.V. não permite carcaças habilitada para "</source>
        <translation> de la O.V. no permite canales habilitadas para "</translation>
    </message>
    <message>
        <source>" da O.V. não permite a Classificação Chile "</source>
        <translation>" de la O.V. no permite la Clasificación Chile "</translation>
    </message>
    <message>
        <source>Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba "Lote Matéria-Prima".</source>
        <translation>¡Operación no permitida! Es necesario informar la fecha de faena de la Orden de Producción en la pestaña "Lote Matéria-Prima".</translation>
    </message>
    <message>
        <source>A data de abate da ordem de produção (</source>
        <translation>La fecha de faena de la orden de producción (</translation>
    </message>
    <message>
        <source>) não é a mesma do abate da carcaça (</source>
        <translation>) no es la misma de la faena de la canal (</translation>
    </message>
    <message>
        <source>). </source>
        <translation>). </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que essas datas sejam iguais!</source>
        <translation>¡Y el destino informado en la Orden de Venta exige que esas fechas sean iguales!</translation>
    </message>
    <message>
        <source>E o destino M.I. exige que essas datas sejam iguais!</source>
        <translation>¡Y el destino M.I. exige que esas fechas sean iguales!</translation>
    </message>
    <message>
        <source>PH não informado para esta Carcaça!</source>
        <translation>¡PH no informado para esta canal!</translation>
    </message>
    <message>
        <source>Data Abate: </source>
        <translation>Fecha de faena: </translation>
    </message>
    <message>
        <source>Sequência: </source>
        <translation>Secuencia: </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!</source>
        <translation>¡Esta canal no está clasificada por PH!</translation>
    </message>
    <message>
        <source>PH Carcaça = </source>
        <translation>PH Canal = </translation>
    </message>
    <message>
        <source>PH Mercado Destino = </source>
        <translation>PH Mercado Destino = </translation>
    </message>
    <message>
        <source> a </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" - Exportável na Digitação de PH. </source>
        <translation>Esta canal no está clasificada como "EX" - Exportable en la digitación de PH. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que o PH seja verificado.!!</source>
        <translation>Y el destino informado en la Orden de Venta exige que el PH sea verificado.!!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" ou "NR" - Exportável ou Não Exportável na Digitação de PH. </source>
        <translation>Esta canal no está clasificada como "EX" o "NR" - Exportable o No Exportable en la digitación de PH. </translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!</source>
        <translation>¡La canal pertenece a una cámara que NO está marcada como madurada en la digitación de PH!!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - </source>
        <translation>La cantidad de tiempo de maduración - </translation>
    </message>
    <message>
        <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
        <translation> hora(s) -  es mayor que el intervalo entre el cierre y la apertura de la cámara (</translation>
    </message>
    <message>
        <source>) - </source>
        <translation>) - </translation>
    </message>
    <message>
        <source> hora(s) -. </source>
        <translation> hora(s) -. </translation>
    </message>
    <message>
        <source>E o destino informado na Ordem de Venda exige que seja maior ou igual.!!</source>
        <translation>Y el destino informado en la Orden de Venta exige que sea mayor o igual.!!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino </source>
        <translation>¡Operación no permitida! La canal fue descalificada para el Mercado de Destino </translation>
    </message>
    <message>
        <source>Motivo(s) :</source>
        <translation>Motivo(s) :</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(</source>
        <translation>Esta canal posee una cronología(</translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source>) não válida para o Destino da Ordem de Venda que prevê Cronologia de "</source>
        <translation>) no válida para el Destino de la Orden de Venta que prevé Cronología de "</translation>
    </message>
    <message>
        <source> à </source>
        <translation> a </translation>
    </message>
    <message>
        <source>". </source>
        <translation>". </translation>
    </message>
    <message>
        <source>O destino informado na Ordem de Venda exige que a Cronologia seja válida!!</source>
        <translation>¡El destino informado en la Orden de Venta exige que la cronología sea válida!!</translation>
    </message>
    <message>
        <source>Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.</source>
        <translation>¡Ninguna procedencia permitida para esta Orden de Producción! Por favor, verifique.</translation>
    </message>
    <message>
        <source>Não é possível fazer a Entrada dessa MP, a procedência da mesma é "</source>
        <translation>No es posible hacer la entrada de esta MP, su procedencia es "</translation>
    </message>
    <message>
        <source>" e não está permitida para esta Ordem de Produção! Procedências permitidas: (</source>
        <translation>" y no está permitida para esta Orden de Producción! Procedencias permitidas: (</translation>
    </message>
</context>
<context>
    <name>VerificacaoEtiqueta</name>
    <message>
        <source>Operação não permitida.</source>
        <translation>Operación no permitida.</translation>
    </message>
    <message>
        <source> A Etiqueta lida pertence à Gancheira </source>
        <translation> La etiqueta leída pertenece a la Gancheira </translation>
    </message>
    <message>
        <source> !</source>
        <translation> !</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de barras inválido!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem "Devolução" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! Esta etiqueta es de origen "Devolución" y la misma se encuentra abierta! ¡Es necesario concluir la devolución para efectuar la salida de esta etiqueta!</translation>
    </message>
    <message>
        <source>Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( </source>
        <translation>¡Operación no permitida! El rastreo de la Orden de Producción es divergente del rastreo de la etiqueta leída ( </translation>
    </message>
    <message>
        <source> ) !</source>
        <translation> ) !</translation>
    </message>
    <message>
        <source>Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!</source>
        <translation>¡Esta etiqueta de cuarteo solo puede leerse en la opción Lector/Balanza!</translation>
    </message>
    <message>
        <source>Não é permitido gravar o SIF </source>
        <translation>No está permitido grabar el SIF </translation>
    </message>
    <message>
        <source>O lote de Matéria-Prima </source>
        <translation>El lote de Materia Prima </translation>
    </message>
    <message>
        <source>, da Ordem de Produção </source>
        <translation>, de la Orden de Producción </translation>
    </message>
    <message>
        <source> pertence ao SIF </source>
        <translation> pertenece al SIF </translation>
    </message>
    <message>
        <source>Etiqueta Inexistente!</source>
        <translation>¡Etiqueta inexistente!</translation>
    </message>
    <message>
        <source>Etiqueta já lida na Desossa!</source>
        <translation>¡Etiqueta ya leída en el Deshuese!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! Producto con fecha de validez vencida (%1) dentro de este pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Produto com data validade vencida (%1)! Verifique!</source>
        <translation>¡Operación no permitida! Producto con fecha de validez vencida (%1)! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!</source>
        <translation>¡Operación no permitida! Este producto fue bloqueado por el proceso de Bloqueo de Producción dentro de este pallet! ¡Verifique!</translation>
    </message>
    <message>
        <source>Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( </source>
        <translation>Esta etiqueta no tiene entrada de Recepción Física y la materia prima tiene la Recepción ( </translation>
    </message>
    <message>
        <source>) </source>
        <translation>) </translation>
    </message>
    <message>
        <source>Esta etiqueta possui entrada de Recepção Física (</source>
        <translation>Esta etiqueta tiene entrada de Recepción Física (</translation>
    </message>
    <message>
        <source>) e a matéria-prima Informada está com à ( </source>
        <translation>) y la materia prima informada tiene la ( </translation>
    </message>
    <message>
        <source>A Etiqueta lida não foi localizada no sistema!</source>
        <translation>¡La etiqueta leída no fue localizada en el sistema!</translation>
    </message>
    <message>
        <source>Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!</source>
        <translation>¡Atención, el peso del producto no puede ser menor o igual a cero! ¡Verifique!</translation>
    </message>
    <message>
        <source>Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!</source>
        <translation>¡Este producto no está registrado como Materia Prima en ninguna de las OP activas! ¡Verifique!</translation>
    </message>
    <message>
        <source>Operação não permitida! Na OP </source>
        <translation>¡Operación no permitida! En la OP </translation>
    </message>
    <message>
        <source> foi indicado que a Materia-Prima </source>
        <translation> se indicó que la Materia Prima </translation>
    </message>
    <message>
        <source> precisa ser do tipo sobra de produção!</source>
        <translation> debe ser del tipo sobra de producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida é de sobra de produção e na OP </source>
        <translation>¡Operación no permitida! La etiqueta leída es de sobra de producción y en la OP </translation>
    </message>
    <message>
        <source> deve ser de produção normal!</source>
        <translation> debe ser de producción normal!</translation>
    </message>
    <message>
        <source>Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.</source>
        <translation>¡Operación no permitida! La cantidad de piezas de la etiqueta es mayor que la cantidad máxima configurada en los parámetros de producción.</translation>
    </message>
    <message>
        <source>É necessário informar o produto!</source>
        <translation>¡Es necesario informar el producto!</translation>
    </message>
    <message>
        <source>Data de Abate lido(</source>
        <translation>Fecha de faena leída(</translation>
    </message>
    <message>
        <source>) diferente da Matéria-Prima Informada na OP!</source>
        <translation>) diferente de la Materia Prima informada en la OP!</translation>
    </message>
    <message>
        <source>Etiqueta inválida!</source>
        <translation>¡Etiqueta inválida!</translation>
    </message>
    <message>
        <source>Operação não permitida!</source>
        <translation>¡Operación no permitida!</translation>
    </message>
    <message>
        <source>Para ler etiqueta da Rastreabilidade é necessário informar a forma entrada "Leitor e Balança"!</source>
        <translation>¡Para leer la etiqueta de trazabilidad es necesario informar la forma de entrada "Leitor e Balança"!</translation>
    </message>
    <message>
        <source>CodBar deve ter 16 posições!</source>
        <translation>¡El código de barras debe tener 16 posiciones!</translation>
    </message>
    <message>
        <source>Código de Barras com Origem (</source>
        <translation>Código de barras con origen (</translation>
    </message>
    <message>
        <source>) Inválida!</source>
        <translation>) Inválida!</translation>
    </message>
    <message>
        <source>Código de Barras com Banda (</source>
        <translation>Código de barras con banda (</translation>
    </message>
    <message>
        <source>Registro Abate(</source>
        <translation>Registro de faena(</translation>
    </message>
    <message>
        <source>) Inválido!</source>
        <translation>) Inválido!</translation>
    </message>
    <message>
        <source>Etiqueta já Lida!</source>
        <translation>¡Etiqueta ya leída!</translation>
    </message>
    <message>
        <source>Registro Abate (</source>
        <translation>Registro de faena (</translation>
    </message>
    <message>
        <source>) não encontrado!</source>
        <translation>) no encontrado!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal para esta etiqueta leída!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence ao abate de "</source>
        <translation>Esta etiqueta pertenece a la faena de "</translation>
    </message>
    <message>
        <source>", diferente da data de abate informada no lote "</source>
        <translation>", diferente de la fecha de faena informada en el lote "</translation>
    </message>
    <message>
        <source>"!</source>
        <translation>"!</translation>
    </message>
    <message>
        <source>Não foi gerado Quarteio para esta Etiqueta!</source>
        <translation>¡No se generó cuarteo para esta etiqueta!</translation>
    </message>
</context>
</TS>
