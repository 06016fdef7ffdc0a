<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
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
        <translation>%2桁中%1桁目: %3 (確率 %4)、または %5 (確率 %6)</translation>
    </message>
</context>
<context>
    <name>ui::CheckWords</name>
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
    <message>
        <source>bits %1–%2</source>
        <translation>ビット%1～%2</translation>
    </message>
    <message>
        <source>A field could not be decoded; the report shows &quot;%1&quot; in its place.

Check your copy of the frame and correct it.</source>
        <translation>解読できない欄がありました。解析結果ではその箇所に「%1」と表示しています。

受信したフレームの写しを確認して、直してください。</translation>
    </message>
    <message>
        <source>%1, the status word, was typed as %2. %3 (%4 of it) reads %5: a code without a name, so the rest of the status word and the sun sensor are not decoded. The report shows &quot;%6&quot; in their place.

Check your copy of %1 and correct it; if it is right, the satellite sent a code Veskar does not know.</source>
        <translation>ステータスワードの欄%1は「%2」と入力されています。その%3(%4)の値は%5で、名前のないコードのため、ステータスワードの残りとサンセンサは解読していません。解析結果ではその代わりに「%6」と表示しています。

%1の写しを確認して、直してください。写しが正しければ、衛星はVeskarの知らないコードを送っています。</translation>
    </message>
    <message>
        <source>Check at %1 UTC: %2 in %3 has a code without a name; check your copy of %3</source>
        <translation>%1 UTCのチェック: %3の%2が名前のないコードです。%3の写しを確認してください</translation>
    </message>
    <message>
        <source>Check at %1 UTC: a field could not be decoded; check your copy of the frame</source>
        <translation>%1 UTCのチェック: 解読できない欄があります。フレームの写しを確認してください</translation>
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
        <source>Ctrl+O opens a recording of the pass (WAV, FLAC, Ogg Vorbis) in the Recording window: its waterfall and the frames heard in it. Enter on a frame puts it into the boxes; Check all frames checks every frame in turn.</source>
        <translation>Ctrl+O でパスの録音（WAV、FLAC、Ogg Vorbis）を「Recording」ウィンドウで開きます。ウォーターフォールと、録音から聞き取ったフレームを表示します。フレームで Enter を押すとボックスに入ります。「Check all frames」で各フレームを順にチェックします。</translation>
    </message>
    <message>
        <source>Type a copied frame into the boxes H0 to F, after the fixed word VOKA.
A box that holds its digits (two, or four for A and B) moves you to the next one; the last one moves you to Check.
Type the groups with spaces between them, as written on paper: a space after a shorter group moves you on too, and is never put into a box. A digit typed on Check starts the frame again in H0.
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
紙に書かれたとおりに、グループの間に空白を入れて入力できます。短いグループの後の空白でも次の欄へ移り、空白は欄に入りません。Checkで数字を入力すると、H0からフレームを入力し直します。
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
F9 sends the last Check to the station&apos;s telemetry servers; Station…, Send and Reception report… are in the window menu too.</source>
        <translation>Ctrl+P でパスビューを開きます（この実行のチェックと過去のパスのログを、グラフと表で表示）。
F9 で最後のチェックを局のテレメトリーサーバーへ送ります。「局の設定…」「送信」「受信報告…」はウィンドウメニューにもあります。</translation>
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
        <translation>%1 %2: %3</translation>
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
    <name>ui::SendingLine</name>
    <message>
        <source>Sent %1, queued %2, failed %3</source>
        <translation>送信済み %1、待機 %2、失敗 %3</translation>
    </message>
    <message>
        <source>Nothing sent yet</source>
        <translation>まだ送信していません</translation>
    </message>
    <message numerus="yes">
        <source>, held back %n heard below %1</source>
        <translation>
            <numerusform>、保留 %n (信頼度 %1 未満)</numerusform>
        </translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>未送信: %1</translation>
    </message>
    <message>
        <source>Outbox unusable</source>
        <translation>送信待ちファイルを使えません</translation>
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
    <message>
        <source>Mi&amp;nimise</source>
        <translation>最小化(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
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
