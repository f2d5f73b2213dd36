#include "platform/exec/console_capture.h"

namespace exec {

namespace {

using namespace std::string_literals;

// The capture program, loaded at offset 100h. The interpreter that runs it is its parent; the
// file stays open in the parent's handle 19 from the first run on, and every run puts a
// counted reference to it in the parent's handle 1, taking the one there with it when it ends.
//   mov ah,4Dh / int 21h / mov [code],al    the exit code of the line before
//   les di,[34h]                            es:di: our own handle table
//   cmp byte es:[di+19],0FFh / jne give     our handle 19 is the file from the second run on
//   mov ax,3D01h / mov dx,name / int 21h    first run: open the file for writing
//   jc done / mov bx,ax
//   mov ax,4202h / xor cx,cx / xor dx,dx / int 21h        to its end
//   mov al,0FFh / xchg al,es:[bx+di] / mov es:[di+19],al  it becomes our handle 19
//   mov ah,45h / mov bx,19 / int 21h        a second reference to it
//   jc done / mov bx,ax / mov al,0FFh / xchg al,es:[bx+di]
//   push ds / mov ds,[16h] / lds si,[34h]   ds:si: the parent's handle table
//   mov [si+19],al / pop ds                 the parent keeps the file in its handle 19
// give:
//   mov al,es:[di+19] / push ds / mov ds,[16h] / lds si,[34h]
//   xchg al,[si+1] / pop ds / mov es:[di+19],al   swap: the parent's handle 1 is the file
// done:
//   mov al,[code] / mov ah,4Ch / int 21h    end with the exit code of the line before
// code: db 0
// name: db "X:\OUTPUT.TXT",0
const std::string capture_code =
    "\xB4\x4D\xCD\x21\xA2\x69\x01"
    "\xC4\x3E\x34\x00"
    "\x26\x80\x7D\x13\xFF\x75\x3B"
    "\xB8\x01\x3D\xBA\x6A\x01\xCD\x21"
    "\x72\x46\x89\xC3"
    "\xB8\x02\x42\x31\xC9\x31\xD2\xCD\x21"
    "\xB0\xFF\x26\x86\x01\x26\x88\x45\x13"
    "\xB4\x45\xBB\x13\x00\xCD\x21"
    "\x72\x29\x89\xC3\xB0\xFF\x26\x86\x01"
    "\x1E\x8E\x1E\x16\x00\xC5\x36\x34\x00"
    "\x88\x44\x13\x1F"
    "\x26\x8A\x45\x13\x1E\x8E\x1E\x16\x00\xC5\x36\x34\x00"
    "\x86\x44\x01\x1F\x26\x88\x45\x13"
    "\xA0\x69\x01\xB4\x4C\xCD\x21"
    "\x00"s;

}  // namespace

std::string capture_program(char letter) {
    return capture_code + letter + ":\\" + capture_file_name + '\0';
}

std::string batch_with_capture(const std::string& batch, const std::string& command) {
    std::string line_end = "\r\n";
    std::string text = command + line_end;
    for (std::size_t from = 0; from < batch.size();) {
        std::size_t end = batch.find('\n', from);
        if (end == std::string::npos) {
            text += batch.substr(from) + line_end;
            end = batch.size();
        } else {
            text += batch.substr(from, end + 1 - from);
        }
        text += command + line_end;
        from = end + 1;
    }
    return text;
}

}  // namespace exec
