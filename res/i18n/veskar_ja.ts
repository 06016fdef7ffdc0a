<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Open recording…	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>check::FrameSummary</name>
    <message>
        <source>S meter</source>
        <translation>Sメータ</translation>
    </message>
    <message>
        <source>Battery voltage</source>
        <translation>バッテリ電圧</translation>
    </message>
    <message>
        <source>Battery current</source>
        <translation>バッテリ電流</translation>
    </message>
    <message>
        <source>3.3 V bus</source>
        <translation>3.3 Vバス</translation>
    </message>
    <message>
        <source>Solar cell</source>
        <translation>太陽電池</translation>
    </message>
    <message>
        <source>EPS temperature</source>
        <translation>電源部温度</translation>
    </message>
    <message>
        <source>Comm. temperature</source>
        <translation>通信部温度</translation>
    </message>
    <message>
        <source>Memory status</source>
        <translation>メモリ状態</translation>
    </message>
    <message>
        <source>Sun sensor</source>
        <translation>太陽センサ</translation>
    </message>
    <message>
        <source>Status word</source>
        <translation>ステータスワード</translation>
    </message>
    <message>
        <source>Uplink command</source>
        <translation>アップリンクコマンド</translation>
    </message>
    <message>
        <source>FM transmitter power</source>
        <translation>FM送信機電源</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>プロトコル</translation>
    </message>
    <message>
        <source>Operation mode</source>
        <translation>運用モード</translation>
    </message>
    <message>
        <source>Packet interval</source>
        <translation>パケット間隔</translation>
    </message>
    <message>
        <source>Sensor flag</source>
        <translation>センサフラグ</translation>
    </message>
    <message>
        <source>Antenna flag</source>
        <translation>アンテナフラグ</translation>
    </message>
    <message>
        <source>Paddle flag</source>
        <translation>パドルフラグ</translation>
    </message>
    <message>
        <source>Sun sensor power</source>
        <translation>太陽センサ電源</translation>
    </message>
    <message>
        <source>Sun sensor mode</source>
        <translation>太陽センサモード</translation>
    </message>
    <message>
        <source>Sun sensor threshold</source>
        <translation>太陽センサしきい値</translation>
    </message>
</context>
<context>
    <name>ui::CBeaconDialog</name>
    <message>
        <source>Not every byte could be written.</source>
        <translation>一部のバイトを書き込めませんでした。</translation>
    </message>
    <message>
        <source>The analysis could not be saved to &quot;%1&quot;.

%2</source>
        <translation>解析結果を「%1」に保存できませんでした。

%2</translation>
    </message>
    <message>
        <source>%1, %2 hexadecimal digits</source>
        <translation>%1、16進数%2桁</translation>
    </message>
    <message>
        <source>The analysis of every Check, newest at the end; you may edit it</source>
        <translation>各チェックの解析結果。最新のものが末尾にあり、編集できます</translation>
    </message>
    <message>
        <source>Digit %1 of %2: %3 at %4, or %5 at %6</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::CheckWords</name>
    <message>
        <source>The status word could not be decoded: %1</source>
        <translation>ステータスワードを解読できませんでした: %1</translation>
    </message>
    <message>
        <source>Check at %1 UTC: %2</source>
        <translation>%1 UTCのチェック: %2</translation>
    </message>
    <message>
        <source>1 fault</source>
        <translation>異常1件</translation>
    </message>
    <message>
        <source>%1 faults</source>
        <translation>異常%1件</translation>
    </message>
    <message>
        <source>%1 at a limit</source>
        <translation>限界値%1件</translation>
    </message>
    <message>
        <source>all normal</source>
        <translation>すべて正常</translation>
    </message>
    <message>
        <source>no item copied</source>
        <translation>受信した項目なし</translation>
    </message>
</context>
<context>
    <name>ui::CodePage</name>
    <message>
        <source>This character cannot be kept in the analysis (code page 932) and was not entered.</source>
        <translation>この文字は解析結果(コードページ932)に入れられないため、入力しませんでした。</translation>
    </message>
</context>
<context>
    <name>ui::FramePlayer</name>
    <message>
        <source>This system has no sound output to play the recording on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; cannot play %2 Hz sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; could not start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::HeardFrameText</name>
    <message>
        <source>%1 digit %2: %3 (%4), else %5 (%6)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::InfoPanel</name>
    <message>
        <source>normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>at a limit</source>
        <translation>限界値</translation>
    </message>
    <message>
        <source>fault</source>
        <translation>異常</translation>
    </message>
    <message>
        <source>not copied</source>
        <translation>未受信</translation>
    </message>
    <message>
        <source>Legend: ○ normal, △ at a limit, × fault, － not copied</source>
        <translation>凡例: ○ 正常、△ 限界値、× 異常、－ 未受信</translation>
    </message>
    <message>
        <source>Frame health</source>
        <translation>フレームの状態</translation>
    </message>
    <message>
        <source>Colours: daylight</source>
        <translation>色: 日照</translation>
    </message>
    <message>
        <source>Colours: eclipse</source>
        <translation>色: 日陰</translation>
    </message>
    <message>
        <source>The panel&apos;s colours assume daylight. The report keeps the built-in eclipse setting. Press to return to eclipse.</source>
        <translation>パネルの色は日照を前提にしています。解析結果は組み込みの日陰設定のままです。押すと日陰に戻ります。</translation>
    </message>
    <message>
        <source>The panel&apos;s colours assume eclipse, the built-in setting. Press to see this frame&apos;s battery current and solar cell in daylight.</source>
        <translation>パネルの色は組み込みの日陰設定を前提にしています。押すとこのフレームのバッテリ電流と太陽電池を日照で表示します。</translation>
    </message>
    <message>
        <source>volts</source>
        <translation>ボルト</translation>
    </message>
    <message>
        <source>amperes</source>
        <translation>アンペア</translation>
    </message>
    <message>
        <source>degrees Celsius</source>
        <translation>度</translation>
    </message>
</context>
<context>
    <name>ui::KeyboardHelp</name>
    <message>
        <source>Type a copied frame into the boxes H0 to F, after the fixed word VOKA.
A box that holds its digits (two, or four for A and B) moves you to the next one; the last one moves you to Check.
Pasting a whole frame into a box (eleven fields, with or without the time and VOKA before them, - for a field not copied) fills all eleven boxes.

Enter runs Check from any box, also from the result box.
Ctrl+N, next frame: empties the eleven boxes and puts you in H0.
Alt+H goes to H0, Alt+R to the result box, Alt+L to the start of the newest block of the result, Alt+P to the panel.
Ctrl+Enter starts a new line in the result box, Ctrl+Tab types a tab there.
Tab and Shift+Tab move between the controls.
The Menu key, Shift+F10, Alt+Space or a right-click on the dialog open the window menu; it and the button below open the about box.
Esc or Close end Veskar; when the result holds analysis that is not saved, Veskar asks first.</source>
        <translation>受信したフレームを、固定語VOKAの後ろのH0～Fの欄に入力します。
欄が桁数(2桁、AとBは4桁)に達すると次の欄へ移り、最後の欄の後はCheckへ移ります。
フレーム全体(11個の欄、前に時刻とVOKAがあってもよい、未受信の欄は -)を欄に貼り付けると、11個の欄すべてに入ります。

Enterキーは、どの欄からでも(解析結果の欄からでも)Checkを実行します。
Ctrl+N、次のフレーム: 11個の欄を空にしてH0へ移ります。
Alt+HでH0へ、Alt+Rで解析結果の欄へ、Alt+Lで解析結果の最新のブロックの先頭へ、Alt+Pでパネルへ移ります。
解析結果の欄では、Ctrl+Enterで改行し、Ctrl+Tabでタブを入力します。
TabとShift+Tabでコントロール間を移動します。
メニューキー、Shift+F10、Alt+Space、またはダイアログの右クリックでウィンドウメニューが開きます。バージョン情報はそのメニューと下のボタンから開きます。
EscまたはCloseでVeskarを終了します。保存していない解析結果があるときは、先に確認します。</translation>
    </message>
    <message>
        <source>Ctrl+P opens the pass view: this run&apos;s Checks and logs of earlier passes as charts and a table.
F9 sends the last Check to the station&apos;s telemetry servers; the window menu also has Station…, Send and Reception report….</source>
        <translation>Ctrl+P でパスビューを開きます（この実行のチェックと過去のパスのログを、グラフと表で表示）。
F9 で最後のチェックを局のテレメトリーサーバーへ送ります。ウィンドウメニューには「局の設定…」「送信」「受信報告…」もあります。</translation>
    </message>
    <message>
        <source>Ctrl+O opens a recording of the pass (WAV, FLAC, Ogg Vorbis) in the Recording window: its waterfall and the frames heard in it. Enter on a frame puts it into the boxes; Check all frames checks every frame in turn.</source>
        <translation>Ctrl+O でパスの録音（WAV、FLAC、Ogg Vorbis）を「Recording」ウィンドウで開きます。ウォーターフォールと、録音から聞き取ったフレームを表示します。フレームで Enter を押すとボックスに入ります。「Check all frames」で各フレームを順にチェックします。</translation>
    </message>
</context>
<context>
    <name>ui::PanelPresenter</name>
    <message>
        <source>Last Check</source>
        <translation>最後のチェック</translation>
    </message>
    <message>
        <source>%1 as typed</source>
        <translation>入力中の%1</translation>
    </message>
    <message>
        <source>Not a %1-digit hexadecimal number: read as %2</source>
        <translation>%1桁の16進数ではありません: %2として読みます</translation>
    </message>
    <message>
        <source>Field %1 of the frame after VOKA</source>
        <translation>VOKAの後ろのフレームの欄%1</translation>
    </message>
    <message>
        <source>%1 %2 read as %3</source>
        <translation>%1 %2 は %3 として読みます</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation type="unfinished">%1: %3 {1 %2:?}</translation>
    </message>
</context>
<context>
    <name>ui::ReceptionReportDialog</name>
    <message>
        <source>Save the reception report</source>
        <translation>受信レポートの保存</translation>
    </message>
    <message>
        <source>HTML page (*.html)</source>
        <translation>HTML ページ (*.html)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>テキスト (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Reception report</source>
        <translation>受信レポート</translation>
    </message>
    <message>
        <source>Frames in the report</source>
        <translation>レポートに入れるフレーム</translation>
    </message>
    <message>
        <source>Plain text (UTF-8)</source>
        <translation>テキスト (UTF-8)</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>HTML ページ</translation>
    </message>
    <message>
        <source>&amp;Frames of this run to report (untick the ones to leave out):</source>
        <translation>レポートに入れるこの実行のフレーム(&amp;F)（除くものはチェックを外す）:</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>形式(&amp;O):</translation>
    </message>
    <message>
        <source>No station is set up: the report will say so (window menu, Station…).</source>
        <translation>局が設定されていません。レポートにはその旨が記されます（ウィンドウメニューの「局…」）。</translation>
    </message>
    <message>
        <source>The reception report could not be saved to &quot;%1&quot;.

%2</source>
        <translation>受信レポートを「%1」に保存できませんでした。

%2</translation>
    </message>
</context>
<context>
    <name>ui::RecordingJob</name>
    <message>
        <source>&quot;%1&quot; could not be read as audio: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::RecordingWindow</name>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SNR (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WPM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames heard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter or a double-click puts the frame into the boxes; doubtful characters are marked, their runner-up in the row&apos;s tooltip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Frames heard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start of the recording, UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken from a SatNOGS file name; type it for another recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start (UTC):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoding progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel the decoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in, Ctrl+plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom o&amp;ut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out, Ctrl+minus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Use this frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;all frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check all frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the selected frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Half speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play at half speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Band-pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play through a band-pass filter around the tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recordings (*.wav *.flac *.ogg *.oga);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The time in the name of &quot;%1&quot; cannot be used (%2): give the start of the recording, or its frames go without a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoding &quot;%1&quot;…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only part of &quot;%1&quot; could be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s of &quot;%2&quot;. Stretches without usable audio: %3, the first %4; characters there are doubtful.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Decoding of &quot;%1&quot; cancelled after %2 s; %n frame(s) heard so far.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) heard in %1 s of &quot;%2&quot;.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every character is sure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doubtful:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a UTC time like 2026-03-14T09:26:53Z: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pixels a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This stretch was not decided as a frame of the beacon; it is not checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n frame(s) checked.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Plays the selected frame&apos;s stretch of the recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read as audio: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::Services</name>
    <message>
        <source>The analysis has changes that are not saved. Save them before Veskar closes?</source>
        <translation>解析結果に保存していない変更があります。Veskarを終了する前に保存しますか?</translation>
    </message>
</context>
<context>
    <name>ui::Sharing</name>
    <message>
        <source>&amp;Station…</source>
        <translation>局(&amp;S)…</translation>
    </message>
    <message>
        <source>Sen&amp;d</source>
        <translation>送信(&amp;D)</translation>
    </message>
    <message>
        <source>Re&amp;try now</source>
        <translation>今すぐ再送(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Reception report…</source>
        <translation>受信レポート(&amp;R)…</translation>
    </message>
    <message>
        <source>Retry now</source>
        <translation>今すぐ再送</translation>
    </message>
    <message>
        <source>The saved station cannot be used; nothing is sent until it is saved again.

%1</source>
        <translation>保存された局は使えません。もう一度保存するまで何も送信しません。

%1</translation>
    </message>
    <message>
        <source>Set up the station first: window menu, Station…</source>
        <translation>先に局を設定してください（ウィンドウメニューの「局…」）。</translation>
    </message>
    <message>
        <source>There is no Check to send yet.</source>
        <translation>送信するチェックがまだありません。</translation>
    </message>
    <message>
        <source>no telemetry server is ticked in the Station dialog</source>
        <translation>局ダイアログでテレメトリサーバーが選ばれていません</translation>
    </message>
    <message>
        <source>no ticked server can be posted to: %1</source>
        <translation>選ばれたサーバーのどれにも送信できません: %1</translation>
    </message>
    <message>
        <source>This frame is not sent: %1.</source>
        <translation>このフレームは送信しません: %1。</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>未送信: %1</translation>
    </message>
    <message>
        <source>This frame is not sent to %1.</source>
        <translation>このフレームは %1 には送信しません。</translation>
    </message>
    <message>
        <source>sent to %1 at %2</source>
        <translation>%2 に %1 へ送信済み</translation>
    </message>
    <message>
        <source>refused by %1 at %2: %3</source>
        <translation>%2 に %1 が拒否: %3</translation>
    </message>
    <message>
        <source>waiting for %1, being sent now</source>
        <translation>%1 へ送信待ち（送信中）</translation>
    </message>
    <message>
        <source>waiting for %1, next attempt at %2</source>
        <translation>%1 へ送信待ち（次回 %2）</translation>
    </message>
    <message>
        <source>This frame, heard at %1, was already sent:</source>
        <translation>%1 に受信したこのフレームは送信済みです:</translation>
    </message>
    <message>
        <source>This frame, heard at %1, is already in the outbox:</source>
        <translation>%1 に受信したこのフレームはすでに送信箱にあります:</translation>
    </message>
    <message>
        <source>Send it again to every server ticked in the Station dialog?</source>
        <translation>局ダイアログで選ばれたすべてのサーバーへもう一度送信しますか?</translation>
    </message>
    <message>
        <source>Send &amp;again</source>
        <translation>もう一度送信(&amp;A)</translation>
    </message>
    <message>
        <source>No frame waits to be sent again: every frame was sent or is being sent now.</source>
        <translation>再送を待つフレームはありません。すべて送信済みか、送信中です。</translation>
    </message>
    <message>
        <source>%1 refused the frame %2 heard at %3:

%4</source>
        <translation>%1 が %3 に受信したフレーム %2 を拒否しました:

%4</translation>
    </message>
    <message>
        <source>Sent %1, queued %2, failed %3</source>
        <translation>送信 %1、待機 %2、失敗 %3</translation>
    </message>
    <message>
        <source>Nothing sent yet</source>
        <translation>まだ何も送信していません</translation>
    </message>
    <message>
        <source>, held back %1 heard below %2</source>
        <translation>、保留 %1（確度 %2 未満）</translation>
    </message>
    <message>
        <source>Last problem: %1</source>
        <translation>最後の問題: %1</translation>
    </message>
    <message>
        <source>Last held back: %1</source>
        <translation>最後の保留: %1</translation>
    </message>
    <message>
        <source>Outbox unusable</source>
        <translation>送信箱が使えません</translation>
    </message>
    <message>
        <source>Frames cannot be queued or sent.

%1

The Checks stay in the result; nothing was sent.</source>
        <translation>フレームを送信箱に入れることも送信することもできません。

%1

チェックの結果はそのまま残ります。何も送信していません。</translation>
    </message>
    <message>
        <source>%1

The station is used until Veskar ends.</source>
        <translation>%1

この局は Veskar を終了するまで使います。</translation>
    </message>
</context>
<context>
    <name>ui::StationDialog</name>
    <message>
        <source>Station</source>
        <translation>局</translation>
    </message>
    <message>
        <source>e.g. JA1ABC</source>
        <translation>例: JA1ABC</translation>
    </message>
    <message>
        <source>Call sign</source>
        <translation>コールサイン</translation>
    </message>
    <message>
        <source>e.g. PM95uo</source>
        <translation>例: PM95uo</translation>
    </message>
    <message>
        <source>Locator</source>
        <translation>ロケーター</translation>
    </message>
    <message>
        <source>Maidenhead locator of 4, 6 or 8 characters</source>
        <translation>4、6、8 文字のグリッドロケーター</translation>
    </message>
    <message>
        <source>35.6 or 33.9S</source>
        <translation>35.6 または 33.9S</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>Latitude in decimal degrees, north positive or with N or S</source>
        <translation>緯度（10 進の度、北が正、または N か S を付ける）</translation>
    </message>
    <message>
        <source>139.7 or 56.2W</source>
        <translation>139.7 または 56.2W</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>経度</translation>
    </message>
    <message>
        <source>Longitude in decimal degrees, east positive or with E or W</source>
        <translation>経度（10 進の度、東が正、または E か W を付ける）</translation>
    </message>
    <message>
        <source>1 to 99999</source>
        <translation>1～99999</translation>
    </message>
    <message>
        <source>NORAD number</source>
        <translation>NORAD 番号</translation>
    </message>
    <message>
        <source>The satellite&apos;s NORAD catalogue number</source>
        <translation>衛星の NORAD カタログ番号</translation>
    </message>
    <message>
        <source>optional, e.g. 437.375</source>
        <translation>省略可、例: 437.375</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>周波数</translation>
    </message>
    <message>
        <source>Send every Check to the servers at once</source>
        <translation>チェックのたびにすぐサーバーへ送信する</translation>
    </message>
    <message>
        <source>Forward heard frames from confidence</source>
        <translation>録音から聞き取ったフレームを転送する確度</translation>
    </message>
    <message>
        <source>A frame heard in a recording with a character less likely than this is sent only after you checked its amber boxes by hand</source>
        <translation>この確度に満たない文字を含む録音のフレームは、黄色の欄を手で確かめてから送信します</translation>
    </message>
    <message>
        <source>L&amp;atitude, longitude:</source>
        <translation>緯度、経度(&amp;A):</translation>
    </message>
    <message>
        <source>&amp;Call sign:</source>
        <translation>コールサイン(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;Locator:</source>
        <translation>ロケーター(&amp;L):</translation>
    </message>
    <message>
        <source>&amp;NORAD number:</source>
        <translation>NORAD 番号(&amp;N):</translation>
    </message>
    <message>
        <source>&amp;Frequency (MHz):</source>
        <translation>周波数 (MHz)(&amp;F):</translation>
    </message>
    <message>
        <source>Forward heard frames from c&amp;onfidence:</source>
        <translation>転送する確度(&amp;O):</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Telemetry servers</source>
        <translation>テレメトリサーバー</translation>
    </message>
    <message>
        <source>A&amp;dd server</source>
        <translation>サーバーを追加(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Remove server</source>
        <translation>サーバーを削除(&amp;R)</translation>
    </message>
    <message>
        <source>%1 is not a locator: 4, 6 or 8 characters such as PM95 or PM95uo.</source>
        <translation>%1 はロケーターではありません。PM95 や PM95uo のような 4、6、8 文字です。</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Server %1</source>
        <translation>サーバー %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A call sign is letters and digits (with at least one of each), with an optional suffix after a slash, for example JA1ABC or JA1ABC/P.</source>
        <translation>コールサインは英字と数字（それぞれ 1 文字以上）で、スラッシュの後に接尾辞を付けられます。例: JA1ABC、JA1ABC/P。</translation>
    </message>
    <message>
        <source>A Maidenhead locator has 4, 6 or 8 characters: two letters A to R, two digits, then optionally two letters a to x and two digits (for example PM95vq).</source>
        <translation>グリッドロケーターは 4、6、8 文字です。A～R の英字 2 文字、数字 2 文字、続けて a～x の英字 2 文字と数字 2 文字を付けられます（例: PM95vq）。</translation>
    </message>
    <message>
        <source>Give the locator or the latitude and longitude.</source>
        <translation>ロケーターか、緯度と経度を入力してください。</translation>
    </message>
    <message>
        <source>Give the latitude in decimal degrees, -90 to 90 (for example 35.6 or 35.6N).</source>
        <translation>緯度を 10 進の度で、-90～90 の範囲で入力してください（例: 35.6、35.6N）。</translation>
    </message>
    <message>
        <source>The latitude must lie between -90 to 90.</source>
        <translation>緯度は -90～90 の範囲です。</translation>
    </message>
    <message>
        <source>Give the longitude in decimal degrees, -180 to 180 (for example 35.6 or 35.6E).</source>
        <translation>経度を 10 進の度で、-180～180 の範囲で入力してください（例: 35.6、35.6E）。</translation>
    </message>
    <message>
        <source>The longitude must lie between -180 to 180.</source>
        <translation>経度は -180～180 の範囲です。</translation>
    </message>
    <message>
        <source>Give the satellite&apos;s NORAD catalogue number, a whole number from 1 to 99999.</source>
        <translation>衛星の NORAD カタログ番号を 1～99999 の整数で入力してください。</translation>
    </message>
    <message>
        <source>Give the receiving frequency in MHz (for example 437.375), or leave it empty.</source>
        <translation>受信周波数を MHz で入力するか（例: 437.375）、空けておいてください。</translation>
    </message>
    <message>
        <source>A server&apos;s address is an http:// or https:// URL with a host and no blanks, for example https://example.org/api/telemetry/.</source>
        <translation>サーバーのアドレスは、ホストを含み空白のない http:// か https:// の URL です。例: https://example.org/api/telemetry/</translation>
    </message>
    <message>
        <source>Give the confidence from which heard frames are forwarded as a number from 0 to 1 (for example 0.99), or leave it empty for 0.99.</source>
        <translation>聞き取ったフレームを転送する確度を 0～1 の数で入力するか（例: 0.99）、空けて 0.99 にしてください。</translation>
    </message>
    <message>
        <source>&amp;Telemetry servers (each frame is posted to every server ticked):</source>
        <translation>テレメトリサーバー(&amp;T)（フレームは選ばれたすべてのサーバーへ送信）:</translation>
    </message>
</context>
<context>
    <name>ui::StationSettings</name>
    <message>
        <source>The station could not be saved: %1.</source>
        <translation>局を保存できませんでした: %1。</translation>
    </message>
</context>
<context>
    <name>ui::TemplateDialog</name>
    <message>
        <source>Veskar, VOKA-I beacon telemetry</source>
        <translation>Veskar、VOKA-Iビーコンテレメトリ</translation>
    </message>
    <message>
        <source>Veskar icon</source>
        <translation>Veskarのアイコン</translation>
    </message>
    <message>
        <source>Decoration</source>
        <translation>装飾</translation>
    </message>
</context>
<context>
    <name>ui::Waterfall</name>
    <message>
        <source>Waterfall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording&apos;s spectrum over time, with the tracked tone and the frames heard; the list of frames holds the same</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
